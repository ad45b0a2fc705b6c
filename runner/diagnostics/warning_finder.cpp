/*
 * Follows the reading of a script event by event and collects its warnings in ready_. A command
 * opens with triggerRead(), reports its skipped bytes and numbers, and closes with commandRead();
 * its own warnings are those from commandStart_ on. completeCommand() then decides which of them
 * stand alone and which become notes of another. Two things delay that: a command that may have
 * ended early waits for its tail in waiting_, and one inside a possible learner's word leaves its
 * warnings in held_. finish() must come last, to settle what still waits and to judge the picture
 * as a whole.
 */
#include "runner/diagnostics/warning_finder.h"

#include <algorithm>
#include <utility>

#include "runner/diagnostics/learner_slips.h"
#include "runner/diagnostics/slip_words.h"
#include "runner/diagnostics/warning_building.h"
#include "runner/diagnostics/word_slips.h"
#include "runner/drawing/picture_size.h"

namespace zelva {

namespace {

// The kinds of slip that shift what the rest of a command reads: what goes wrong after them
// in the same command goes wrong because of them.
bool shiftsTheReading(WarningKind kind) {
    // A number that is merely out of range is not listed: it was read where it stands, and the
    // numbers after it are unaffected.
    switch (kind) {
        case WarningKind::NoNumber:
        case WarningKind::NumberCut:
        case WarningKind::DroppedInNumber:
        case WarningKind::TriggerSkipped:
        case WarningKind::TriggerEndsNumber: return true;
        default: return false;
    }
}

}  // namespace

void WarningFinder::firstByte(std::uint8_t byte) {
    if (!isTrigger(byte)) return;
    Warning& warning = addWarning(ready_, WarningKind::FirstByteTrigger, PlaceRef::keptByte(0),
                                  say(Say::FirstByteTrigger, {letter(byte)}), 0);
    warning.trigger = byte;
    warning.corrected = "x";
    warning.advice = say(Say::PutAByteFirst);
    warning.fixes.push_back(inserting(PlaceRef::keptByte(0), "x"));
}

void WarningFinder::triggerRead(std::uint8_t trigger, std::uint64_t at) {
    // A waiting command is completed before anything below is overwritten, because tailEnded()
    // still needs its trigger, its numbers and its word's index.
    if (tail_ != Tail::None) tailEnded();
    trigger_ = trigger;
    command_ = kCommandRules[trigger].command;
    triggerAt_ = at;
    skippedTrigger_ = false;
    // parts_ is not cleared; partCount_ tells how many of its entries belong to this command.
    commandStart_ = ready_.size();
    skipped_.clear();
    partCount_ = 0;
    ended_ = false;
    wordWarning_ = SIZE_MAX;
}

void WarningFinder::skippedRead(std::uint8_t byte, std::uint64_t at) {
    if (skipped_.empty()) skippedAt_ = at;
    skipped_ += char(byte);
    // A trigger letter counts as skipped only when "(" or a number byte comes right after it. The
    // check runs before skippedByte_ and skippedByteAt_ move on, since the warning is about the
    // byte before this one.
    if (skippedTrigger_ && (byte == '(' || isNumberByte(byte))) warnTriggerSkipped();
    skippedTrigger_ = isTrigger(byte);
    skippedByte_ = byte;
    skippedByteAt_ = at;
}

void WarningFinder::warnTriggerSkipped() {
    Warning& warning = addWarning(
        ready_, WarningKind::TriggerSkipped, PlaceRef::keptByte(skippedByteAt_),
        say(Say::TriggerSkipped, {letter(skippedByte_), letter(trigger_)}), skippedByteAt_);
    warning.trigger = skippedByte_;
    warning.byte = trigger_;
    warning.corrected = std::string(1, upperCase(trigger_));
    warning.advice = say(Say::WriteInUpperCase, {letter(trigger_), inQuotes(warning.corrected)});
    // skipped_ already holds the letter and the byte after it, so the test sees the true first
    // skipped byte. When that is "(", the advice stays but no edit is offered.
    if (!commandBeingRead().upperCaseWouldWarn()) {
        warning.fixes.push_back(
            replacingBytes(PlaceRef::keptByte(triggerAt_), 1, warning.corrected));
    }
}

void WarningFinder::endedEarly(std::uint64_t at) {
    ended_ = true;
    earlyAt_ = at;
}

void WarningFinder::numberRead(const NumberRead& number) {
    if (number.part == 0) {
        // The number's first byte is passed through skippedRead() so that a trigger letter right
        // before it is noticed, then taken off again. Later numbers of the command do not go this
        // way.
        skippedRead(number.first, number.start);
        skipped_.pop_back();  // the byte offered to the number is no skipped byte
        if (skipped_.empty()) skippedAt_ = number.start;
    }
    skippedTrigger_ = false;
    NumberPart& part = parts_[number.part];
    // Only the first kMostWritten bytes are kept, while `length` below holds the full count; code
    // that needs every digit must check `length` first.
    part.written.assign(number.written.data(),
                        std::min<std::size_t>(number.length, NumberRead::kMostWritten));
    part.length = number.length;
    part.start = number.start;
    part.endAt = number.endAt;
    part.end = number.end;
    part.value = number.value;
    partCount_ = number.part + 1;
    const bool wraps = numberWraps(command_, number);
    // The notes must be filled up to the number's end before seamIn() looks through them.
    notes_.fill(number.endAt);
    const bool seam = seamIn(number);
    // A plain number, with digits, inside its range and with nothing odd before, within or after
    // it, returns here, before any list of seams is built.
    if (number.length > 0 && !isNumberByte(number.before) && !seam && !isTrigger(number.end) &&
        !wraps && !number.minusAfterDigit) [[likely]] {
        return;
    }
    warnAboutNumber(commandBeingRead(), number, wraps,
                    seam ? seamsIn(number) : std::vector<const ScriptNote*>(), ready_);
}

bool WarningFinder::seamIn(const NumberRead& number) const {
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= number.endAt) break;
        // The seam must lie strictly inside: for a number in bytes 10 to 12, whose endAt is 13,
        // keptAfter may be 11 or 12. At 10 it stands before the first digit, at 13 after the last.
        // The notes are in order of keptAfter, which is why the loop may stop early.
        if (note.kind == ScriptNote::Kind::Seam && note.keptAfter > number.start) return true;
    }
    return false;
}

std::vector<const ScriptNote*> WarningFinder::seamsIn(const NumberRead& number) const {
    std::vector<const ScriptNote*> seams;
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= number.endAt) break;
        if (note.kind != ScriptNote::Kind::Seam || note.keptAfter <= number.start) continue;
        seams.push_back(&note);
    }
    return seams;
}

void WarningFinder::commandRead(const ReadCommand& command, std::uint64_t lastAt) {
    read_ = command;
    lastAt_ = lastAt;
    // The pen's state is updated at once, even if the command goes on to wait for its tail.
    // Whether its lift has been warned about is settled later, in completeCommand().
    if (command.command == Command::SetPen || command.command == Command::Move) penOrMove();
    // A command that may have ended early waits for the bytes passed over after it: "ho", and
    // a last number ended by a letter ("1e3").
    const NumberPart& last = parts_[std::max(partCount_, 1) - 1];
    // An early end outranks a number's end. A number ended by a trigger letter is left out here,
    // as numberRead() has already passed it on to warnAboutNumber().
    if (ended_) {
        tail_ = Tail::NoTurn;
    } else if (partCount_ > 0 && last.length > 0 && last.end >= 'a' && last.end <= 'z' &&
               !isTrigger(last.end)) {
        tail_ = Tail::NumberEnded;
    }
    if (tail_ != Tail::None) {
        tailRead_.bytes.clear();
        tailRead_.at.clear();
        // The command's warnings leave ready_ so that it holds only finished ones. The word's
        // index is made relative with them: index 7 with commandStart_ 5 becomes 2, and
        // tailEnded() adds the new start back.
        waiting_.assign(std::make_move_iterator(ready_.begin() + std::ptrdiff_t(commandStart_)),
                        std::make_move_iterator(ready_.end()));
        ready_.resize(commandStart_);
        // The warnings ready may be taken before the tail ends: the word's warning is counted
        // among those waiting until then.
        wordWarning_ = wordWarning_ != SIZE_MAX && wordWarning_ >= commandStart_
                           ? wordWarning_ - commandStart_
                           : SIZE_MAX;
        return;
    }
    completeCommand();
}

bool WarningFinder::passedRead(std::uint8_t byte, std::uint64_t at) {
    tailLastAt_ = at;
    if (tailRead_.bytes.empty()) {
        // Most commands: no digit after them, nothing more to hear.
        const bool maySlip = isDigit(byte) || (tail_ == Tail::NoTurn && byte == '(');
        // Returning false says that no more bytes are wanted. tailRead_ stays empty here, which
        // tailEnded() takes as a tail with no slip in it.
        if (!maySlip) return false;
    } else if (!isNumberByte(byte)) {
        // The number after it ended: its end byte is shown, then no more.
        tailRead_.bytes += char(byte);
        tailRead_.at.push_back(at);
        return false;
    }
    tailRead_.bytes += char(byte);
    tailRead_.at.push_back(at);
    // For "1e3)" the "3" asks for more and the ")" is stored and ends the tail; a long run of
    // digits ends at kMostTail bytes instead.
    return tailRead_.bytes.size() < kMostTail;
}

void WarningFinder::tailEnded() {
    const Tail tail = tail_;
    tail_ = Tail::None;
    // The command's warnings start anew after those ready now.
    commandStart_ = ready_.size();
    if (wordWarning_ != SIZE_MAX) wordWarning_ += commandStart_;
    ready_.insert(ready_.end(), std::make_move_iterator(waiting_.begin()),
                  std::make_move_iterator(waiting_.end()));
    waiting_.clear();
    // An empty tail reads as kEndCode, which matches neither case below, so the command is
    // completed without a tail warning.
    const std::uint8_t first =
        tailRead_.bytes.empty() ? kEndCode : std::uint8_t(tailRead_.bytes[0]);
    if (tail == Tail::NoTurn && (first == '(' || isDigit(first))) {
        warnNoTurn(commandBeingRead(), earlyAt_, tailRead_, ready_);
    } else if (tail == Tail::NumberEnded && isDigit(first)) {
        warnNumberEndsEarly(commandBeingRead(), parts_[partCount_ - 1], partCount_ - 1, tailRead_,
                            ready_);
    }
    completeCommand();
}

void WarningFinder::completeCommand() {
    // Held commands whose word was dropped are let go before passNotes() starts taking notes away.
    if (!held_.empty()) releaseDropped();
    // Notes are passed up to one beyond the last byte heard, in the command or its tail. This may
    // add a word's warning to ready_ and set wordWarning_, so it has to come before the warnings
    // are divided up.
    passNotes(std::max(lastAt_, tailLastAt_) + 1);
    tailLastAt_ = 0;
    std::optional<Warning> word;
    std::vector<Warning> others;
    std::vector<Warning> group;
    takeCommandWarnings(word, others, group);
    // A word with capitals seen meanwhile is a slip of its own, whichever command it is passed
    // with: it does not say why this command lifted the pen.
    if (lifted_ && liftAt_ == triggerAt_) liftWarned_ = word || !group.empty();
    for (Warning& each : others) ready_.push_back(std::move(each));
    if (word) {
        // The command runs only because its word lost its capitals, or inside a learner's word.
        word->notes.push_back(runsInstead());
        for (Warning& each : group) addAsNote(*word, std::move(each));
        ready_.push_back(std::move(*word));
    } else {
        // The first that shifts the reading is the slip, and what comes after it goes wrong
        // because of it.
        std::vector<Warning> slips;
        slips.reserve(group.size());
        std::size_t slip = SIZE_MAX;
        // Given NumberWraps, NoNumber and NumberCut in that order, the first two stay warnings of
        // their own and NumberCut becomes a note of NoNumber. Warnings met before the shifting
        // slip are never put under it.
        for (Warning& each : group) {
            if (slip != SIZE_MAX) {
                addAsNote(slips[slip], std::move(each));
                continue;
            }
            slips.push_back(std::move(each));
            if (shiftsTheReading(slips.back().kind)) slip = slips.size() - 1;
        }
        // This waits until the notes are attached, because the advice depends on a NumberEndsEarly
        // among them.
        if (slip != SIZE_MAX && slips[slip].kind == WarningKind::DroppedInNumber)
            adviseWholeWithExponent(slips[slip]);
        // Inside the letters of what may be a learner's word, whose warning comes once the bytes
        // after the word are read: held until then, to become its notes.
        if (const auto start = learnerWordAt(triggerAt_)) {
            hold(*start, std::move(slips));
        } else {
            for (Warning& each : slips) ready_.push_back(std::move(each));
        }
    }
    // Released warnings come from earlier commands. They join ready_ only now, after
    // takeCommandWarnings(), or they would be taken for this command's own.
    flushReleased();
    sortReady();
}

Warning WarningFinder::runsInstead() const {
    Warning instead;
    instead.kind = WarningKind::RunsInstead;
    instead.ref = PlaceRef::keptByte(triggerAt_);
    instead.trigger = trigger_;
    instead.text = say(Say::RunsInstead, {letter(trigger_), effect()});
    return instead;
}

std::optional<std::uint64_t> WarningFinder::learnerWordAt(std::uint64_t at) {
    // Words already judged are looked up first, since their notes give their true length. For a
    // word only told ahead, the longest possible length is assumed, so a command behind a shorter
    // word may match too; takeHeld() sorts that out.
    notes_.fill(at + 1);
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter > at) break;
        if (note.kind == ScriptNote::Kind::LearnerWord && at < note.keptAfter + note.keptInWord)
            return note.keptAfter;
    }
    for (const std::uint64_t start : notes_.learnersAhead()) {
        if (start <= at && at < start + kLongestLearnerWord) return start;
    }
    return std::nullopt;
}

void WarningFinder::hold(std::uint64_t start, std::vector<Warning>&& warnings) {
    // The "runs instead" note is made now, while read_ still describes this command. A command
    // without warnings is held as well, so that the word can still tell what ran inside it.
    held_.push_back({start, triggerAt_, runsInstead(), std::move(warnings)});
}

void WarningFinder::takeHeld(Warning& word, const ScriptNote& note) {
    std::erase_if(held_, [&](HeldCommand& held) {
        if (held.start != note.keptAfter) return false;
        // Now that the word's length is known, a command at or beyond its end was held for
        // nothing, and its warnings go out on their own.
        if (held.trigger >= note.keptAfter + note.keptInWord) {
            for (Warning& each : held.warnings) released_.push_back(std::move(each));
            return true;
        }
        word.notes.push_back(std::move(held.instead));
        for (Warning& each : held.warnings) {
            // The notes of each warning are moved up beside it, so that everything found inside
            // the word hangs directly on the word's warning.
            std::vector<Warning> notes = std::move(each.notes);
            each.notes.clear();
            addAsNote(word, std::move(each));
            for (Warning& note : notes) word.notes.push_back(std::move(note));
        }
        // The word's warning says why the pen went up.
        if (lifted_ && liftAt_ == held.trigger) liftWarned_ = true;
        // The lift may already have been copied by moved(), so the copy is marked too; otherwise
        // finish() would warn about the same lift again.
        if (blocked_ && blockedAt_ == held.trigger) blockedWarned_ = true;
        return true;
    });
}

void WarningFinder::releaseDropped() {
    std::erase_if(held_, [&](HeldCommand& held) {
        const auto& ahead = notes_.learnersAhead();
        // A word still told ahead, or with its note still to be passed, keeps its commands held.
        // If it is in neither list, no warning for it will come to take them.
        if (std::find(ahead.begin(), ahead.end(), held.start) != ahead.end()) return false;
        for (const ScriptNote& note : notes_.notes()) {
            if (note.keptAfter > held.start) break;
            if (note.kind == ScriptNote::Kind::LearnerWord && note.keptAfter == held.start)
                return false;
        }
        for (Warning& each : held.warnings) released_.push_back(std::move(each));
        return true;
    });
}

void WarningFinder::flushReleased() {
    for (Warning& each : released_) ready_.push_back(std::move(each));
    released_.clear();
}

void WarningFinder::takeCommandWarnings(std::optional<Warning>& word, std::vector<Warning>& others,
                                        std::vector<Warning>& group) {
    const auto own = ready_.begin() + std::ptrdiff_t(commandStart_);
    // An index below commandStart_ belongs to an earlier command's warning and must not be matched
    // here.
    if (wordWarning_ != SIZE_MAX && wordWarning_ < commandStart_) wordWarning_ = SIZE_MAX;
    for (auto it = own; it != ready_.end(); ++it) {
        const bool isWord =
            wordWarning_ != SIZE_MAX && std::size_t(it - ready_.begin()) == wordWarning_;
        if (isWord) {
            word = std::move(*it);
        } else if (it->kind == WarningKind::CapitalWord ||
                   it->kind == WarningKind::UpperCaseTrigger ||
                   it->kind == WarningKind::LearnerWord) {
            // Words that this command does not run inside are kept apart, so they neither become
            // its notes nor count as a reason for its lifted pen.
            others.push_back(std::move(*it));
        } else {
            group.push_back(std::move(*it));
        }
    }
    ready_.erase(own, ready_.end());
    // In the order the reading met them.
    std::stable_sort(group.begin(), group.end(),
                     [](const Warning& a, const Warning& b) { return a.occurs < b.occurs; });
}

void WarningFinder::addAsNote(Warning& slip, Warning&& note) {
    // A note keeps its text but gives up its advice and edits: what is to be changed is told once,
    // by the slip it follows from.
    note.advice.clear();
    note.fixes.clear();
    slip.notes.push_back(std::move(note));
}

std::string WarningFinder::effect() const {
    const auto& n = read_.numbers;
    switch (read_.command) {
        case Command::Move: return say(Say::MovesBy, {std::to_string(n[0])});
        case Command::TurnRight:
            if (read_.numberCount == 0) return say(Say::EndsAtO);
            return say(Say::TurnsRightBy, {std::to_string(n[0])});
        case Command::TurnLeft: return say(Say::TurnsLeftBy, {std::to_string(n[0])});
        case Command::SetPen:
            return n[0] > 0 ? say(Say::PenGoesDown, {std::to_string(n[0])}) : say(Say::PenGoesUp);
        case Command::SetColor:
            // Each part shows its low eight bits: 256 appears as 0 and -1 as 255.
            return say(Say::ColourBecomes,
                       {std::to_string(n[0] & 0xFF), std::to_string(n[1] & 0xFF),
                        std::to_string(n[2] & 0xFF)});
        case Command::None: break;
    }
    return say(Say::Runs);
}

void WarningFinder::penOrMove() {
    if (read_.command == Command::Move) {
        moved();
        return;
    }
    // A pen command without a number counts as 0, and any width of 0 or less lifts the pen.
    const std::int32_t value = read_.numberCount > 0 ? read_.numbers[0] : 0;
    lifted_ = value <= 0;
    if (!lifted_) return;
    liftAt_ = read_.at;
    liftValue_ = value;
    liftWarned_ = false;
    const NumberPart& number = parts_[0];
    liftHasNumber_ = partCount_ > 0 && number.length > 0;
    // These two places mean something only when liftHasNumber_ is true; warnPenLifted() checks
    // that before it uses their copies. endAt is the byte after the number, hence the 1 taken off.
    liftFrom_ = PlaceRef::keptByte(number.start);
    liftTo_ = PlaceRef::keptByte(number.endAt - 1);
}

void WarningFinder::moved() {
    // Only the first move made with the pen up, before any line is drawn, is recorded. The lift is
    // copied because later pen commands overwrite the lift fields.
    if (!lifted_ || blocked_ || linesDrawn_ > 0) return;
    blocked_ = true;
    blockedAt_ = liftAt_;
    blockedValue_ = liftValue_;
    blockedHasNumber_ = liftHasNumber_;
    blockedWarned_ = liftWarned_;
    blockedFrom_ = liftFrom_;
    blockedTo_ = liftTo_;
}

bool WarningFinder::passNotes(std::uint64_t upTo, std::size_t most) {
    std::size_t made = 0;
    while (notes_.frontBefore(upTo)) {
        // `most` limits the warnings made, not the notes passed, and true means the limit stopped
        // the work with notes left. Notes that are not about words are dropped without counting.
        if (made == most) return true;
        const ScriptNote& note = notes_.front();
        const bool word = note.kind == ScriptNote::Kind::UpperCaseTrigger ||
                          note.kind == ScriptNote::Kind::CapitalWord ||
                          note.kind == ScriptNote::Kind::LearnerWord;
        // A word's note, judged on the bytes after it, is passed once they are read: when the
        // kept bytes are read as the cleaning hands them out, it comes no sooner.
        if (word && note.keptAfter + note.keptJudged > upTo) break;
        // A word with capitals judged at the script's end waits until the reading meets the end,
        // whenever the notes are known, as where they are found while the script is read: a
        // command inside it that ends before the end is then no longer its to tell.
        const bool judgedOnWord = note.kind == ScriptNote::Kind::CapitalWord ||
                                  note.kind == ScriptNote::Kind::LearnerWord;
        if (judgedOnWord && note.judgedAtEnd && !endMet_ && !finishing_) {
            break;
        }
        if (word) {
            warnAboutWord(note);
            ++made;
        }
        notes_.pop();
    }
    return false;
}

void WarningFinder::warnAboutWord(const ScriptNote& note) {
    if (note.kind == ScriptNote::Kind::UpperCaseTrigger) {
        warnUpperCaseTrigger(note, ready_);
        return;
    }
    if (note.kind == ScriptNote::Kind::LearnerWord) {
        Warning& word = warnLearnerWord(note, ready_);
        if (!held_.empty()) {
            // The warning is taken out and put back last, where the index set at the end of this
            // function expects it. What takeHeld() lets go lands in released_, not in between.
            Warning taken = std::move(word);
            ready_.pop_back();
            takeHeld(taken, note);
            ready_.push_back(std::move(taken));
        }
    } else {
        warnCapitalWord(note, ready_);
    }
    // The command read now runs inside the word: it is what runs instead.
    if (triggerAt_ >= note.keptAfter && triggerAt_ < note.keptAfter + note.keptInWord)
        wordWarning_ = ready_.size() - 1;
}

void WarningFinder::sortReady() {
    // Only warnings added since the last sort are ordered. sortedUpTo_ must not exceed the size of
    // ready_, as the subtraction is unsigned.
    if (ready_.size() - sortedUpTo_ > 1) {
        std::stable_sort(ready_.begin() + std::ptrdiff_t(sortedUpTo_), ready_.end(),
                         beforeInScript);
    }
    sortedUpTo_ = ready_.size();
}

bool WarningFinder::noteBefore(std::uint64_t upTo) {
    notes_.fill(upTo);
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= upTo) break;
        // Notes about upper-case triggers do not count, as they can be turned into warnings
        // without following the commands around them.
        if (note.kind != ScriptNote::Kind::UpperCaseTrigger) return true;
    }
    return notes_.learnerAheadBefore(upTo);
}

bool WarningFinder::takesBatchWithNotes(std::uint64_t to) {
    // False means the caller has to report these bytes one by one; apart from filling notes_,
    // nothing has been changed by then.
    if (noteBefore(to)) return false;
    passNotes(to);
    flushReleased();
    sortReady();
    return true;
}

bool WarningFinder::takesCommandWithNotes(const ReadCommand& command, std::uint64_t lastAt) {
    if (noteBefore(lastAt + 1)) return false;
    // The steps of a full reading are run without the skipped bytes and numbers. read_ and lastAt_
    // must be set before completeCommand(), which words its texts from the one and passes notes up
    // to the other.
    triggerRead(command.trigger, command.at);
    read_ = command;
    lastAt_ = lastAt;
    completeCommand();
    return true;
}

bool WarningFinder::lineDrawn(const DrawnLine& line, std::int32_t width, std::uint64_t at) {
    ++linesDrawn_;
    // A line inside the picture stops at the first test and is not counted. Of those outside, only
    // the first returns true and leaves its place.
    if (!whollyOutside(line, width) || linesOutside_++ > 0) return false;
    firstOutsideAt_ = at;
    return true;
}

void WarningFinder::finish(std::uint64_t keptCount) {
    // Set first, because it lets passNotes() through to words judged at the script's end. The tail
    // is ended next, so that its command is complete before the remaining notes are passed.
    finishing_ = true;
    if (tail_ != Tail::None) tailEnded();
    passNotes(keptCount + 1);
    // Any word told ahead has had its note or was dropped by now.
    for (HeldCommand& held : held_) {
        for (Warning& each : held.warnings) released_.push_back(std::move(each));
    }
    held_.clear();
    flushReleased();
    // A lift that already has its own warning is not repeated; the general warning that nothing
    // was drawn is given instead.
    if (linesDrawn_ == 0 && blocked_ && !blockedWarned_) {
        warnPenLifted();
    } else if (linesDrawn_ == 0) {
        warnNothingDrawn();
    }
    if (linesOutside_ > 0) warnLinesOutside();
    // The warnings about the whole picture stay at the end, since a later sort starts behind them.
    sortedUpTo_ = ready_.size();
}

void WarningFinder::warnPenLifted() {
    Warning& warning = addWarning(ready_, WarningKind::PenLifted, PlaceRef::keptByte(blockedAt_),
                                  say(Say::PenLifted, {std::to_string(blockedValue_)}), blockedAt_);
    describe(warning, 'n', 0, blockedValue_);
    // A width of -3 suggests "3" and 0 suggests "1". The lowest 32-bit value also gets "1",
    // because its negation does not fit the type.
    const bool negative = blockedValue_ < 0 && blockedValue_ != std::int32_t(0x80000000);
    warning.corrected = negative ? std::to_string(-blockedValue_) : "1";
    warning.advice = say(Say::WidthAbove0, {inQuotes(warning.corrected)});
    if (blockedHasNumber_) {
        warning.fixes.push_back(replacing(blockedFrom_, blockedTo_, true, warning.corrected));
    }
}

void WarningFinder::warnNothingDrawn() {
    Warning& warning =
        addWarning(ready_, WarningKind::NothingDrawn, PlaceRef::byteAt(0, 0),
                   say(penEverDown_ ? Say::NothingDrawnNoMove : Say::NothingDrawnPenUp), 0);
    // The suggestion is only shown: no edit is attached, and the warning points at the start of
    // the script.
    warning.corrected = "pen(1)";
    warning.advice = say(penEverDown_ ? Say::MoveAfterPen : Say::PenDownFirst);
}

void WarningFinder::warnLinesOutside() {
    const std::string width = std::to_string(kPictureWidth);
    const std::string height = std::to_string(kPictureHeight);
    // The text names the first line and counts the others, so 5 lines outside are worded with 4
    // more, while `value` keeps the full 5.
    std::string text =
        linesOutside_ == 1 ? say(Say::LinesOutside, {width, height})
        : linesOutside_ == 2
            ? say(Say::LinesOutsideOneMore, {width, height})
            : say(Say::LinesOutsideMore, {width, height, std::to_string(linesOutside_ - 1)});
    Warning& warning =
        addWarning(ready_, WarningKind::LinesOutside, PlaceRef::keptByte(firstOutsideAt_),
                   std::move(text), firstOutsideAt_);
    warning.value = std::int64_t(linesOutside_);
    warning.advice = say(Say::ShortenTheMoves);
}

}  // namespace zelva
