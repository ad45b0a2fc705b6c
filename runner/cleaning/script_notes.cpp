#include "runner/cleaning/script_notes.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "runner/cleaning/script_cleaner.h"
#include "runner/files/byte_source.h"
#include "runner/language/command_reader.h"
#include "runner/language/command_rules.h"

namespace zelva {

namespace {

std::uint8_t lowered(std::uint8_t c) { return c >= 'A' && c <= 'Z' ? std::uint8_t(c + 32) : c; }

}  // namespace

bool NoteFinder::noteAt(std::span<const std::uint8_t> in, std::size_t at, std::uint64_t offset,
                        const std::uint8_t* out, std::size_t keptIndex, ScriptNote& note) const {
    const std::uint8_t c = in[at];
    // Every candidate follows a dropped byte.
    if (!isNumberByte(c)) return false;
    note.textLength = 0;
    const auto take = [&](const std::uint8_t* bytes, std::size_t count) {
        while (count-- > 0 && note.textLength < kMostDroppedShown)
            note.text[note.textLength++] = char(*bytes++);
    };
    if (keptIndex > 0) {
        // The kept byte before it is in this call: its dropped bytes follow it here too.
        if (!isNumberByte(out[keptIndex - 1])) return false;
        std::size_t last = at - 1;
        while (!kKeptBytes[in[last]]) --last;
        note.byte = in[last + 1];
        note.offset = offset + last + 1;
        take(in.data() + last + 1, at - last - 1);
    } else {
        if (!anyKept_ || !isNumberByte(lastKept_)) return false;
        note.byte = droppedPending_ ? in[0] : firstDropped_;
        note.offset = droppedPending_ ? offset : firstDroppedOffset_;
        if (!droppedPending_) take(firstDroppedBytes_.data(), firstDroppedCount_);
        take(in.data(), at);
    }
    note.dropped = std::uint32_t(std::min<std::uint64_t>(offset + at - note.offset, UINT32_MAX));
    note.kind = ScriptNote::Kind::Seam;
    return true;
}

void NoteFinder::passed(std::span<const std::uint8_t> in, std::uint64_t offset,
                        const std::uint8_t* out, std::size_t keptCount,
                        const std::uint8_t* lastKeptByte) {
    if (in.empty()) return;
    // The first bytes dropped after the last kept byte, for a seam that a later call closes.
    const auto keepDropped = [this](const std::uint8_t* bytes, std::size_t count) {
        while (count-- > 0 && firstDroppedCount_ < kMostDroppedShown)
            firstDroppedBytes_[firstDroppedCount_++] = *bytes++;
    };
    if (keptCount == 0) {
        if (droppedPending_) {
            firstDropped_ = in[0];
            firstDroppedOffset_ = offset;
            droppedPending_ = false;
            firstDroppedCount_ = 0;
        }
        keepDropped(in.data(), in.size());
    } else {
        anyKept_ = true;
        lastKept_ = out[keptCount - 1];
        const auto last = std::size_t(lastKeptByte - in.data());
        droppedPending_ = last + 1 == in.size();
        if (!droppedPending_) {
            firstDropped_ = in[last + 1];
            firstDroppedOffset_ = offset + last + 1;
            firstDroppedCount_ = 0;
            keepDropped(in.data() + last + 1, in.size() - last - 1);
        }
    }
    lastByte_ = in.back();
    // The letters the script ends with so far, for a word that goes on in the next call.
    std::size_t letters = 0;
    while (letters < in.size() && letters <= kMostWord && isLetter(in[in.size() - 1 - letters]))
        ++letters;
    if (letters == in.size() && letters <= kMostWord && tailLength_ + letters <= kMostWord) {
        std::copy(in.begin(), in.end(), tail_.begin() + std::ptrdiff_t(tailLength_));
        tailLength_ += letters;
    } else if (letters == in.size() && letters <= kMostWord) {
        tailLength_ = kMostWord + 1;  // longer than any word followed
    } else if (letters <= kMostWord) {
        std::copy(in.end() - std::ptrdiff_t(letters), in.end(), tail_.begin());
        tailLength_ = letters;
    } else {
        tailLength_ = kMostWord + 1;
    }
}

bool NoteFinder::startsWord(std::span<const std::uint8_t> in, std::size_t at, std::uint64_t offset,
                            std::uint64_t kept) {
    // Most candidates in text that is not a script end here: the word is not followed by "("
    // or a digit.
    std::size_t end = at;
    while (end < in.size() && isLetter(in[end])) ++end;
    if (end < in.size() && in[end] != '(' && !isDigit(in[end])) return false;
    if (end < in.size() && offset + end == lastWordEnd_) return false;
    std::size_t start = at;
    while (start > 0 && isLetter(in[start - 1])) --start;
    const std::size_t before = start == 0 ? tailLength_ : 0;
    if (before + (at - start) > kMostWord) return false;
    // The bytes are written before they are read: only the counts start afresh.
    word_.length = word_.count = word_.keptInWord = 0;
    word_.runs = false;
    word_.cutAfter = false;
    word_.active = true;
    word_.offset = offset + start - before;
    for (std::size_t i = 0; i < before; ++i) word_.bytes[word_.count++] = tail_[i];
    for (std::size_t i = start; i < at; ++i) word_.bytes[word_.count++] = in[i];
    for (std::size_t i = 0; i < word_.count; ++i) word_.keptInWord += kKeptBytes[word_.bytes[i]];
    word_.keptAfter = kept - word_.keptInWord;
    return true;
}

NoteFinder::Progress NoteFinder::takeWordByte(std::uint8_t c, std::uint64_t at) {
    if (word_.length == 0) {
        if (isLetter(c)) {
            if (word_.count >= kMostWord) return Progress::Dropped;  // too long for a command
            word_.bytes[word_.count++] = c;
            word_.keptInWord += kKeptBytes[c];
            return Progress::More;
        }
        word_.length = word_.count;
        if ((c != '(' && !isDigit(c)) || at == lastWordEnd_) return Progress::Dropped;
        lastWordEnd_ = at;
        word_.runs = wordRunsCommand();
        // A lone upper-case command letter before "(" is noted whatever follows.
        const bool lone = word_.length == 1 && isTrigger(lowered(word_.bytes[0])) && c == '(';
        if (!word_.runs && !lone) return Progress::Dropped;
    }
    if (word_.count == word_.bytes.size()) {
        word_.cutAfter = true;
        return Progress::Cut;
    }
    word_.bytes[word_.count++] = c;
    ScriptNote unused;
    if (!kKeptBytes[c]) return Progress::More;
    if (!word_.runs) return Progress::Judged;  // a lone letter: its text goes no further
    switch (judge(false, unused)) {
        case Verdict::NeedMore:
            return word_.count == word_.bytes.size() ? Progress::Cut : Progress::More;
        default: return Progress::Judged;
    }
}

namespace {

// A word's bytes, and those after it, as a source for the command reader.
class WordBytes final : public ByteSource {
public:
    explicit WordBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::span<const std::uint8_t> refill() override { return std::exchange(bytes_, {}); }

private:
    std::span<const std::uint8_t> bytes_;
};

// Hears the command reader read a word's bytes and those after it, up to the first command that
// reads a number starting past the word: the command that the word runs with the bytes after it.
struct CommandPastWord {
    static constexpr bool kHears = true;

    std::uint64_t wordLength = 0;
    bool found = false;  // such a command was read
    bool read = false;   // and read whole
    std::uint64_t trigger = 0;
    std::uint64_t triggerAt = 0;    // where the trigger of the command being read stands
    std::uint64_t numberStart = 0;  // where its first number past the word starts
    std::uint8_t numberFirst = 0;   // that number's first byte
    std::uint8_t numberBefore = 0;  // the byte before it
    std::uint64_t lastEndAt = 0;    // where its last number's end byte stands

    void triggerRead(std::uint8_t, std::uint64_t at) { triggerAt = at; }
    void skippedRead(std::uint8_t, std::uint64_t) {}
    void endedEarly(std::uint64_t) {}
    void numberRead(const NumberRead& number) {
        if (!found && number.start >= wordLength) {
            found = true;
            trigger = triggerAt;
            numberStart = number.start;
            numberFirst = number.first;
            numberBefore = number.before;
        }
        lastEndAt = number.endAt;
    }
    void commandRead(const ReadCommand&, std::uint64_t) { read = found; }
    bool takesCommand(const ReadCommand&, std::uint64_t) { return false; }
};

// Reads `bytes` (a word of `wordLength` letters and what follows it) with the command reader, as
// from a byte where it looks for a trigger, up to the command the word runs past its end.
CommandPastWord readPastWord(std::span<const std::uint8_t> bytes, std::size_t wordLength) {
    WordBytes source(bytes);
    CommandPastWord heard;
    heard.wordLength = wordLength;
    CommandReader<CommandPastWord> reader(source, heard);
    ReadCommand command;
    while (!heard.read && reader.findTrigger()) reader.readCommand(command);
    return heard;
}

// Where the command that a word's letters (`length` of them, at the start of `letters`) run
// reads its number, past the word, as the command reader reads them: the index of its trigger
// goes to `trigger`, that of the number's first byte, had the word neither digits nor "-"
// after it, to `numberAt`. False when the word runs none. `letters` has room for kPadding
// bytes after the word.
constexpr std::size_t kPadding = 8;  // past the most a command passes over before its number
bool numberAfterWord(std::uint8_t* letters, std::size_t length, std::size_t& trigger,
                     std::size_t& numberAt) {
    // Bytes that are neither a trigger nor a number's, so that the number's place is read.
    std::fill_n(letters + length, kPadding, std::uint8_t('x'));
    const CommandPastWord heard = readPastWord({letters, length + kPadding}, length);
    if (!heard.found) return false;
    trigger = std::size_t(heard.trigger);
    numberAt = std::size_t(heard.numberStart);
    return true;
}

}  // namespace

bool NoteFinder::wordRunsCommand() {
    const std::size_t length = word_.length;
    // The word in lower case, and as the cleaning leaves it (its lower-case letters alone).
    // Written before they are read, as far as `length` and `keptLength` go.
    std::array<std::uint8_t, kMostWord + kPadding> lower;
    std::array<std::uint8_t, kMostWord + kPadding> kept;
    std::size_t keptLength = 0;
    for (std::size_t j = 0; j < length; ++j) {
        lower[j] = lowered(word_.bytes[j]);
        if (!isUpperCase(word_.bytes[j])) kept[keptLength++] = word_.bytes[j];
    }
    std::size_t numberAt = 0;
    if (!numberAfterWord(lower.data(), length, word_.trigger, numberAt)) return false;
    // Run as the cleaning leaves it, the word reads the same unless a capital stands from the
    // letter of that command on.
    bool capital = false;
    for (std::size_t j = word_.trigger; j < length; ++j) capital |= isUpperCase(word_.bytes[j]);
    if (!capital) return false;
    word_.numberFrom = numberAt - length;
    // Where the cleaned word already runs a command that reads its number from the same byte
    // ("DDQHd(25)" moves 25 either way), the capitals change nothing.
    std::size_t keptTrigger = 0;
    std::size_t keptNumberAt = 0;
    return !numberAfterWord(kept.data(), keptLength, keptTrigger, keptNumberAt) ||
           keptNumberAt - keptLength != word_.numberFrom;
}

NoteFinder::Verdict NoteFinder::judge(bool final, ScriptNote& note) const {
    const std::size_t length = word_.length;
    // The word in lower case, then the kept bytes after it, with where they stand among its
    // bytes.
    std::array<std::uint8_t, ScriptNote::kMostText> bytes{};
    std::array<std::uint8_t, ScriptNote::kMostText> afterAt{};
    for (std::size_t j = 0; j < length; ++j) bytes[j] = lowered(word_.bytes[j]);
    std::size_t count = length;
    for (std::size_t j = length; j < word_.count; ++j) {
        if (!kKeptBytes[word_.bytes[j]]) continue;
        afterAt[count - length] = std::uint8_t(j);
        bytes[count++] = word_.bytes[j];
    }
    // The number starts past the bytes at hand: where, the reading of the word told already.
    if (count - length <= word_.numberFrom) return final ? Verdict::No : Verdict::NeedMore;
    const CommandPastWord heard = readPastWord({bytes.data(), count}, length);
    if (!heard.found || heard.numberStart >= count) return final ? Verdict::No : Verdict::NeedMore;
    if (!isNumberByte(heard.numberFirst) || isNumberByte(heard.numberBefore)) return Verdict::No;
    // The bytes at hand end before the command's last number does.
    const bool cut = heard.lastEndAt >= count;
    if (cut && !final) return Verdict::NeedMore;
    note.kind = ScriptNote::Kind::CapitalWord;
    note.byte = lowered(word_.bytes[word_.trigger]);
    note.textCut = cut;
    note.textLength =
        std::uint8_t(cut ? word_.count : afterAt[std::size_t(heard.lastEndAt) - length] + 1u);
    return Verdict::Yes;
}

bool NoteFinder::judgeWord(ScriptNote& note) const {
    if (word_.length == 0) return false;  // its end never came
    note = ScriptNote{};
    const Verdict verdict = word_.runs ? judge(true, note) : Verdict::No;
    const bool lone = word_.length == 1 && isTrigger(lowered(word_.bytes[0])) && word_.count > 1 &&
                      word_.bytes[1] == '(';
    if (verdict != Verdict::Yes && !lone) return false;
    if (verdict != Verdict::Yes) {
        note.byte = lowered(word_.bytes[0]);
        note.textCut = true;
        note.textLength = 1;
    }
    if (lone) {
        note.kind = ScriptNote::Kind::UpperCaseTrigger;
        note.byte = word_.bytes[0];
    }
    note.offset = word_.offset;
    note.keptAfter = word_.keptAfter;
    for (std::size_t i = 0; i < word_.count; ++i) note.keptJudged += kKeptBytes[word_.bytes[i]];
    if (word_.cutAfter) ++note.keptJudged;
    note.wordLength = std::uint8_t(word_.length);
    note.keptInWord = std::uint8_t(word_.keptInWord);
    std::copy_n(word_.bytes.begin(), note.textLength, note.text.begin());
    return true;
}

}  // namespace zelva

namespace zelva {

namespace {

// Whether the kept bytes after a word of zelva's own are its number as zelva reads it: "(",
// maybe "-", digits, then ")" unless the text was cut.
bool readsAsWritten(const std::string& kept) {
    std::size_t i = 0;
    if (i == kept.size() || kept[i++] != '(') return false;
    if (i < kept.size() && kept[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < kept.size() && isDigit(std::uint8_t(kept[i]))) ++i;
    if (i == digits) return false;
    return i == kept.size() || (kept[i] == ')' && i + 1 == kept.size());
}

// Whether an argument holds one number that a learner writes ("100", "2.5e2", "1e3"), after
// spaces or "(".
bool hasWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '(')) ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ')') ++end;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data() + i, text.data() + end, value);
    return i < end && error == std::errc() && stop == text.data() + end;
}

}  // namespace

void NoteFinder::startLearner(std::uint64_t offset, std::uint64_t kept) {
    learner_.active = true;
    learner_.announced = false;
    learner_.stage = Learner::Stage::Word;
    learner_.offset = offset;
    learner_.keptAfter = kept;
    learner_.length = 0;
    learner_.index = -1;
    learner_.count = 0;
    learner_.textEnd = 0;
    learner_.textCut = false;
    learner_.judged = 0;
}

NoteFinder::Progress NoteFinder::takeLearnerByte(std::uint8_t c) {
    Learner& word = learner_;
    word.tookLast = true;
    const std::uint8_t kept = kKeptBytes[c] ? 1 : 0;
    const auto take = [&] {
        word.bytes[word.count++] = c;
        word.judged = std::uint8_t(word.judged + kept);
    };
    const auto leave = [&](Progress progress) {
        word.tookLast = false;
        word.judged = std::uint8_t(word.judged + kept);
        return progress;
    };
    switch (word.stage) {
        case Learner::Stage::Word:
            if (c >= 'a' && c <= 'z') {
                if (word.count == kLongestLearnerWord) return Progress::Dropped;
                take();
                return Progress::More;
            }
            if (isLetter(c)) return Progress::Dropped;  // a word with capitals is no learner's
            word.length = word.count;
            word.textEnd = word.count;
            word.index = learnerWordIndex(
                std::string_view(reinterpret_cast<const char*>(word.bytes.data()), word.count));
            if (word.index < 0) return Progress::Dropped;
            [[fallthrough]];
        case Learner::Stage::Spaces:
            if (c == '(') {
                word.stage = Learner::Stage::Parenthesis;
            } else if (isDigit(c) || c == '-') {
                word.stage = Learner::Stage::Number;
            } else if ((c == ' ' || c == '\t') && word.count + 1 < word.bytes.size()) {
                word.stage = Learner::Stage::Spaces;
                take();
                return Progress::More;
            } else {
                // No argument: the word alone.
                return leave(kLearnerWords[std::size_t(word.index)].needsArgument
                                 ? Progress::Dropped
                                 : Progress::Judged);
            }
            take();
            word.textEnd = word.count;
            return Progress::More;
        case Learner::Stage::Parenthesis:
            // The argument ends with its line; a byte of another alphabet ends the text kept,
            // which the edits of a warning keep to plain ASCII.
            if (c == '\n' || c == '\r' || c >= 128) {
                word.textCut = true;
                return leave(Progress::Judged);
            }
            take();
            word.textEnd = word.count;
            if (c == ')') return Progress::Judged;
            break;
        case Learner::Stage::Number:
            if (!isDigit(c) && c != '-' && c != '.') return leave(Progress::Judged);
            take();
            word.textEnd = word.count;
            break;
    }
    if (word.count == word.bytes.size()) {
        word.textCut = true;
        return Progress::Judged;
    }
    return Progress::More;
}

bool NoteFinder::judgeLearner(ScriptNote& note) const {
    const Learner& word = learner_;
    std::size_t length = word.length;
    int index = word.index;
    if (word.stage == Learner::Stage::Word) {  // the script ended inside the word
        length = word.count;
        index = learnerWordIndex(
            std::string_view(reinterpret_cast<const char*>(word.bytes.data()), word.count));
    }
    if (index < 0) return false;
    const std::size_t textEnd = std::max(word.textEnd, length);
    const LearnerWord& entry = kLearnerWords[std::size_t(index)];
    if (entry.needsArgument && textEnd == length) return false;
    if (entry.zelvasOwn) {
        std::string kept;
        for (std::size_t j = length; j < textEnd; ++j) {
            if (kKeptBytes[word.bytes[j]]) kept += char(word.bytes[j]);
        }
        // Its number as zelva reads it, or one the warnings of numbers tell better ("10-0").
        if (readsAsWritten(kept) ||
            !hasWholeNumber(std::string_view(
                reinterpret_cast<const char*>(word.bytes.data()) + length, textEnd - length)))
            return false;
    }
    note = ScriptNote{};
    note.kind = ScriptNote::Kind::LearnerWord;
    note.byte = std::uint8_t(index);
    note.offset = word.offset;
    note.keptAfter = word.keptAfter;
    note.wordLength = std::uint8_t(length);
    note.keptInWord = std::uint8_t(length);
    note.textLength = std::uint8_t(textEnd);
    note.textCut = word.textCut;
    note.keptJudged = word.judged;
    std::copy_n(word.bytes.begin(), textEnd, note.text.begin());
    return true;
}

}  // namespace zelva
