// Script notes: what the cleaning pass sees of the script as written that the working copy
// loses, where a warning may need it. A seam: bytes dropped between two kept digits or minus
// signs ("100.5", "1 000"), which a number read across them never shows. A word written with
// capitals right before "(" or a digit that, in lower case, would run a command that reads a
// number there ("Left(90)", "COLR(0x0x255)"), or a lone upper-case command letter before "("
// ("D(100)"): the cleaning drops the capitals. A learner's word (learner_words.h) written where
// zelva reads something else, with what follows it up to the end of its argument ("rt(90)",
// "color(255, 0, 0)"). The NoteFinder finds them in the candidates of the noting cleaning kernel
// (kept_bytes.h) and, for learners' words, in the lower-case words of the script, exactly, in
// script order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "runner/cleaning/bit_count.h"
#include "runner/cleaning/kept_bytes.h"
#include "runner/cleaning/learner_words.h"
#include "runner/cleaning/script_cleaner.h"
#include "runner/language/command_rules.h"

namespace zelva {

struct ScriptNote {
    // WordStart: where a word with capitals that may deserve a note begins, handed out as soon
    // as it is seen, for a pass that places notes as it goes and cannot go back (the word's
    // note may come spans later); SeamAhead: a seam found while such a word is followed, told
    // at once, whose note is held until the word's (for a pass that reads the kept bytes as
    // the cleaning hands them out, and may read the seam's before the word is judged); neither
    // counts among the notes.
    // LearnerWord: `byte` is the word's index in kLearnerWords; its text is as written.
    // LearnerStart: where a learner's word that may deserve a note begins, told before its
    // note, or, for a pass that places notes as it goes, before the kept bytes that follow
    // its first are handed out when the note comes only later; LearnerDropped: such a word
    // told in advance deserved none after all. Neither counts among the notes.
    enum class Kind : std::uint8_t {
        Seam,
        UpperCaseTrigger,
        CapitalWord,
        WordStart,
        SeamAhead,
        LearnerWord,
        LearnerStart,
        LearnerDropped,
    };
    // The most bytes of a word and the rest of its command kept in `text`.
    static constexpr std::size_t kMostText = 29;

    std::uint64_t offset = 0;  // Seam: the first dropped byte's offset in the script; else the
                               // word's first byte's
    // The index in the working copy of the first kept byte after it (from the word's first byte
    // on).
    std::uint64_t keptAfter = 0;
    // Seam: how many bytes were dropped (the most 2^32 - 1); WordStart: how far into the word
    // the kept byte that made it seen stands (the word's letters before it are ASCII, on the
    // same line: its place gives theirs).
    std::uint32_t dropped = 0;
    Kind kind = Kind::Seam;
    // Seam: the first byte dropped after the digit or minus; UpperCaseTrigger: the letter;
    // CapitalWord: the letter (in lower case) of the command the word would run.
    std::uint8_t byte = 0;
    // UpperCaseTrigger, CapitalWord: the word's length, its lower-case letters (which the
    // working copy keeps) and how many bytes of `text` hold the word and the rest of the command
    // it would run as written (all of it unless `textCut`: only the word, for a letter before
    // "(" that would read no number). Seam: the first bytes dropped, up to a whole UTF-8
    // character.
    std::uint8_t wordLength = 0;
    std::uint8_t keptInWord = 0;
    std::uint8_t textLength = 0;
    bool textCut = false;
    // UpperCaseTrigger, CapitalWord: the kept bytes among those the note was judged on (from the
    // word's first on): a pass that reads the kept bytes as the cleaning hands them out has
    // this note once it has read them.
    std::uint8_t keptJudged = 0;
    // UpperCaseTrigger, CapitalWord: judged only once the script was known to end, which a pass
    // that reads the kept bytes as the cleaning hands them out learns after its last command.
    bool judgedAtEnd = false;
    std::array<char, kMostText> text{};
};

// Whether a note only tells in advance where a later note may point (WordStart, SeamAhead):
// counted among no notes, and wanted only by a pass that places notes as it goes.
inline bool announcesOnly(const ScriptNote& note) {
    return note.kind == ScriptNote::Kind::WordStart || note.kind == ScriptNote::Kind::SeamAhead ||
           note.kind == ScriptNote::Kind::LearnerStart ||
           note.kind == ScriptNote::Kind::LearnerDropped;
}

namespace notes_detail {

// zelva's own words with "(" after them, as eight bytes read at once read them (the first
// byte lowest), and whether the word is a learner's word too, whose number is then looked
// at; the others are no learner's word at all.
struct ZelvasWord {
    std::uint64_t text;
    std::size_t length;
    bool own;
};
constexpr std::uint64_t bytesOf(std::string_view text) {
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes |= std::uint64_t(std::uint8_t(text[i])) << (8 * i);
    return bytes;
}
inline constexpr ZelvasWord kZelvasWords[] = {
    {bytesOf("forward("), 8, true}, {bytesOf("right("), 6, true}, {bytesOf("left("), 5, true},
    {bytesOf("fd("), 3, true},      {bytesOf("pen("), 4, false},  {bytesOf("colr("), 5, false},
};

}  // namespace notes_detail

class NoteFinder;

// Where to read the script again to find the notes from some point on: the offset and kept
// index where a call of the noting kernel began, the finder as it stood then, and how many of
// the notes found from there on are known already.
struct NoteResume;

class NoteFinder {
public:
    // Looks at one call of the noting kernel, which read `in` (starting at `offset` in the
    // script), wrote its kept bytes to `out` (the first with index `keptBase` in the working
    // copy) and recorded `candidates`; hands each note, in order, to `found`. Calls come in the
    // script's order, each right after its kernel call.
    template <class Found>
    void look(const NoteCandidates& candidates, std::span<const std::uint8_t> in,
              std::uint64_t offset, const std::uint8_t* out, std::size_t keptCount,
              std::uint64_t keptBase, Found&& found) {
        std::size_t watchedTo = 0;
        if (word_.active) watchedTo = followWord(in, 0, offset, found);
        if (learner_.active) watchedTo = followLearner(in, 0, found);
        for (std::size_t b = 0; b < candidates.count; ++b) {
            const NoteCandidates::Block& block = candidates.blocks[b];
            for (std::uint64_t bits = block.candidates; bits != 0; bits &= bits - 1) {
                const int bit = __builtin_ctzll(bits);
                const std::size_t at = block.at + std::size_t(bit);
                const std::size_t keptIndex =
                    block.keptBefore +
                    std::size_t(bitCount(block.kept & ((std::uint64_t{1} << bit) - 1)));
                ScriptNote note;
                // Every seam ends at a digit or "-"; most other candidates are letters.
                if (isNumberByte(in[at]) && noteAt(in, at, offset, out, keptIndex, note)) {
                    note.keptAfter = keptBase + keptIndex;
                    if (word_.active || learner_.active) {
                        if (hold(note)) {
                            ScriptNote ahead = note;
                            ahead.kind = ScriptNote::Kind::SeamAhead;
                            found(ahead);
                        }
                    } else {
                        found(note);
                    }
                }
                if (at >= watchedTo && isUpperCase(at > 0 ? in[at - 1] : lastByte_) &&
                    startsWord(in, at, offset, keptBase + keptIndex)) {
                    ScriptNote start;
                    start.kind = ScriptNote::Kind::WordStart;
                    start.offset = word_.offset;
                    start.keptAfter = word_.keptAfter;
                    start.dropped = std::uint32_t(offset + at - word_.offset);
                    found(start);
                    watchedTo = followWord(in, at, offset, found);
                } else if (at >= watchedTo && !word_.active && learnerStartsAt(in, at)) {
                    startLearner(offset + at, keptBase + keptIndex);
                    watchedTo = followLearner(in, at, found);
                }
            }
        }
        // A learner's word that goes on in the next call: where it starts is told now, while
        // the bytes of this call are at hand.
        if (learner_.active && !learner_.announced) {
            learner_.announced = true;
            found(learnerStart(ScriptNote::Kind::LearnerStart));
        }
        passed(in, offset, out, keptCount, candidates.lastKeptByte);
    }

    // At the end of the script: the notes still held for a word that was being followed.
    template <class Found>
    void finish(Found&& found) {
        if (word_.active) concludeWord(true, found, true);
        if (learner_.active) concludeLearner(true, found, true);
    }

private:
    static constexpr std::size_t kMostWord = 16;
    static constexpr std::size_t kMostHeld = 8;
    static constexpr std::size_t kMostDroppedShown = 4;  // a UTF-8 character

    static constexpr bool isUpperCase(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
    static constexpr bool isLetter(std::uint8_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    // The seam that the kept byte in[at] (the call's keptIndex-th) closes, if any.
    bool noteAt(std::span<const std::uint8_t> in, std::size_t at, std::uint64_t offset,
                const std::uint8_t* out, std::size_t keptIndex, ScriptNote& note) const;
    // Remembers what the next call needs of this one.
    void passed(std::span<const std::uint8_t> in, std::uint64_t offset, const std::uint8_t* out,
                std::size_t keptCount, const std::uint8_t* lastKeptByte);

    // The kept byte in[at] follows an upper-case letter: whether it begins to follow the word
    // that letter belongs to (one not followed before, short enough, and, where its end is at
    // hand, followed by "(" or a digit). `kept` is the index of in[at] in the working copy.
    bool startsWord(std::span<const std::uint8_t> in, std::size_t at, std::uint64_t offset,
                    std::uint64_t kept);
    // Follows the word from in[from] on, until it is judged or `in` ends; returns where it
    // stopped.
    template <class Found>
    std::size_t followWord(std::span<const std::uint8_t> in, std::size_t from, std::uint64_t offset,
                           Found& found) {
        std::size_t i = from;
        while (word_.active && i < in.size()) {
            const Progress progress = takeWordByte(in[i], offset + i);
            ++i;
            if (progress != Progress::More) concludeWord(progress != Progress::Dropped, found);
        }
        return i;
    }
    // More: the word's note is not known yet; Judged: it is; Cut: it has to be judged on the
    // bytes taken; Dropped: the word deserves none.
    enum class Progress { More, Judged, Cut, Dropped };
    Progress takeWordByte(std::uint8_t c, std::uint64_t at);
    // Hands out the word's note, if `judged` and it deserves one, then the notes held meanwhile.
    template <class Found>
    void concludeWord(bool judged, Found& found, bool atEnd = false) {
        ScriptNote note;
        if (judged && judgeWord(note)) {
            note.judgedAtEnd = atEnd;
            found(note);
        }
        word_.active = false;
        for (std::size_t i = 0; i < heldCount_; ++i) found(held_[i]);
        heldCount_ = 0;
    }
    enum class Verdict { NeedMore, No, Yes };
    // Whether the word, in lower case, runs a command that reads a number right after it, as
    // far as the bytes taken tell (`final`: they are all there will be).
    Verdict judge(bool final, ScriptNote& note) const;
    bool wordRunsCommand();
    bool judgeWord(ScriptNote& note) const;
    // Learners' words. Whether one that the following may not drop starts at in[at], a candidate
    // of the kernel: a lower-case letter after a byte that is no letter, whose word may be a
    // learner's (learnerWordPassed()).
    bool learnerStartsAt(std::span<const std::uint8_t> in, std::size_t at) const {
        const std::uint8_t c = in[at];
        if (c < 'a' || c > 'z' || isLetter(at > 0 ? in[at - 1] : lastByte_)) return false;
        if (at + 1 < in.size() && !mayStartLearnerWord(c, in[at + 1])) return false;
        return !learnerWordPassed(in, at);
    }
    // Whether the word at in[at] is, by the bytes at hand, one the following would drop: no
    // learner's word, or one of zelva's own with its number as zelva reads it ("forward(100)").
    static bool learnerWordPassed(std::span<const std::uint8_t> in, std::size_t at) {
        // Scripts written in zelva's words are made of these: eight bytes tell them at once.
        if (at + 8 <= in.size()) {
            std::uint64_t bytes;
            std::memcpy(&bytes, in.data() + at, 8);
            for (const auto& [text, length, own] : notes_detail::kZelvasWords) {
                const std::uint64_t mask = ~std::uint64_t{0} >> (64 - 8 * length);
                if ((bytes & mask) == text) return !own || numberAsWritten(in, at + length);
            }
        }
        std::size_t end = at;
        while (end < in.size() && in[end] >= 'a' && in[end] <= 'z') ++end;
        if (end == in.size()) return false;  // it may go on in the next call
        if (isLetter(in[end])) return true;  // a word with capitals is no learner's
        if (end - at > kLongestLearnerWord) return true;
        const int index = learnerWordIndex(
            std::string_view(reinterpret_cast<const char*>(in.data() + at), end - at));
        if (index < 0) return true;
        if (!kLearnerWords[std::size_t(index)].zelvasOwn || in[end] != '(') return false;
        return numberAsWritten(in, end + 1);
    }
    // Whether "-" maybe, digits and ")" stand from in[at] on.
    static bool numberAsWritten(std::span<const std::uint8_t> in, std::size_t at) {
        std::size_t i = at;
        if (i < in.size() && in[i] == '-') ++i;
        const std::size_t digits = i;
        while (i < in.size() && isDigit(in[i])) ++i;
        return i > digits && i < in.size() && in[i] == ')';
    }
    void startLearner(std::uint64_t offset, std::uint64_t kept);
    // Follows the word from in[from] on, until it is judged or `in` ends; returns where it
    // stopped: past the last byte it took.
    template <class Found>
    std::size_t followLearner(std::span<const std::uint8_t> in, std::size_t from, Found& found) {
        std::size_t i = from;
        while (learner_.active && i < in.size()) {
            const Progress progress = takeLearnerByte(in[i]);
            if (learner_.tookLast) ++i;
            if (progress != Progress::More) concludeLearner(progress != Progress::Dropped, found);
        }
        return i;
    }
    // More: the word's note is not known yet; Judged: it is, on the bytes taken (`tookLast`:
    // with this one); Dropped: the word deserves none.
    Progress takeLearnerByte(std::uint8_t c);
    // The note of the word followed, if `judged` and it deserves one; then the notes held.
    template <class Found>
    void concludeLearner(bool judged, Found& found, bool atEnd = false) {
        ScriptNote note;
        if (judged && judgeLearner(note)) {
            note.judgedAtEnd = atEnd;
            if (!learner_.announced) found(learnerStart(ScriptNote::Kind::LearnerStart));
            found(note);
        } else if (learner_.announced) {
            found(learnerStart(ScriptNote::Kind::LearnerDropped));
        }
        learner_.active = false;
        for (std::size_t i = 0; i < heldCount_; ++i) found(held_[i]);
        heldCount_ = 0;
    }
    bool judgeLearner(ScriptNote& note) const;
    ScriptNote learnerStart(ScriptNote::Kind kind) const {
        ScriptNote start;
        start.kind = kind;
        start.offset = learner_.offset;
        start.keptAfter = learner_.keptAfter;
        return start;
    }

    // Whether the note is held (a word's command is short: its seams are few).
    bool hold(const ScriptNote& note) {
        if (heldCount_ == kMostHeld) return false;
        held_[heldCount_++] = note;
        return true;
    }

    // The last byte of the calls before, and what follows their last kept byte.
    std::uint8_t lastByte_ = 0;
    bool anyKept_ = false;
    std::uint8_t lastKept_ = 0;
    // The first byte dropped after the last kept byte; pending while that byte ended a call.
    bool droppedPending_ = false;
    std::uint8_t firstDropped_ = 0;
    std::uint64_t firstDroppedOffset_ = 0;
    std::array<std::uint8_t, kMostDroppedShown> firstDroppedBytes_{};
    std::size_t firstDroppedCount_ = 0;
    // The letters the calls before ended with (kMostWord + 1: more than a word holds).
    std::array<std::uint8_t, kMostWord> tail_{};
    std::size_t tailLength_ = 0;
    // The word with capitals being followed: its bytes as written from its first on.
    struct Word {
        bool active = false;
        std::uint64_t offset = 0;
        std::uint64_t keptAfter = 0;
        std::size_t length = 0;  // once its end is known; 0 before
        std::size_t keptInWord = 0;
        std::array<std::uint8_t, ScriptNote::kMostText> bytes{};
        std::size_t count = 0;
        // Judged on the byte after `bytes` filled up, which they do not hold: a pass that reads
        // the kept bytes as the cleaning hands them out has the note only once it has read the
        // kept byte at or after that byte, whatever the spans the cleaning was handed.
        bool cutAfter = false;
        // Once its end is known: whether, in lower case, it runs a command reading a number
        // after it that the cleaned word does not run, that command's letter in it, and where
        // among the kept bytes after it the number starts.
        bool runs = false;
        std::size_t trigger = 0;
        std::size_t numberFrom = 0;
    } word_;
    // The learner's word being followed: its bytes as written from its first on, up to the end
    // of its argument.
    struct Learner {
        enum class Stage : std::uint8_t { Word, Spaces, Parenthesis, Number };
        bool active = false;
        bool announced = false;  // its start was told ahead of its note
        Stage stage = Stage::Word;
        std::uint64_t offset = 0;
        std::uint64_t keptAfter = 0;
        std::size_t length = 0;  // the word's, once its end is known
        int index = -1;          // in kLearnerWords
        std::array<std::uint8_t, ScriptNote::kMostText> bytes{};
        std::size_t count = 0;    // of `bytes`
        std::size_t textEnd = 0;  // of the text the note keeps
        bool textCut = false;     // the argument goes on past the bytes kept
        std::uint8_t judged = 0;  // the kept bytes among those looked at
        bool tookLast = false;    // the byte looked at last is part of the text
    } learner_;
    std::uint64_t lastWordEnd_ = UINT64_MAX;  // the offset after the word followed last
    // Seams found while a word was followed, handed out after its note.
    std::array<ScriptNote, kMostHeld> held_{};
    std::size_t heldCount_ = 0;
};

struct NoteResume {
    std::uint64_t offset = 0;
    std::uint64_t kept = 0;
    NoteFinder finder;
    bool lastKept = false;   // whether the byte before `offset` was kept
    bool lastUpper = false;  // whether it was an upper-case letter
    std::size_t known = 0;
    bool lastLetter = false;  // whether it was a letter of either case
};

}  // namespace zelva
