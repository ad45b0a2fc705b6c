// WarningFinder: the warnings of a run, from what its CommandReader reads (it is driven by the
// reader's listener calls), the notes of the cleaning pass (NoteQueue) and the lines the run
// draws. One finder serves both passes that warn: the explainer, which places each warning as
// it goes, and the interpreter of a run that warns, whose warnings are placed afterwards.
// One slip gives one warning: what goes wrong in the same command only because of it (a number
// that then starts elsewhere, a part that wraps) becomes a note of it, as does the command that
// runs inside a word written with capitals. Each warning says what to write instead and, where
// an edit of the script does it, carries that edit (FixIt).
// The warnings about a command are ready once it has been read (once the bytes passed over
// after it are, when it may have ended early: "ho(90)", "1e3"), with those of the notes before
// it, in the order of their places; those about the whole run come from finish().
// The finder decides when a slip warns and how the warnings group; the warning of each kind is
// made in number_slips.h, tail_slips.h and word_slips.h, those about the run here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runner/cleaning/script_notes.h"
#include "runner/diagnostics/drawn_line.h"
#include "runner/diagnostics/note_queue.h"
#include "runner/diagnostics/number_slips.h"
#include "runner/diagnostics/tail_slips.h"
#include "runner/diagnostics/warnings.h"
#include "runner/language/command_reader.h"

namespace zelva {

class WarningFinder {
public:
    // The most bytes passed over after a command that the finder looks at.
    static constexpr std::size_t kMostTail = 24;

    explicit WarningFinder(NoteQueue& notes) : notes_(notes) {}

    // What the reader read (see command_reader.h).
    void firstByte(std::uint8_t byte);
    void triggerRead(std::uint8_t trigger, std::uint64_t at);
    void skippedRead(std::uint8_t byte, std::uint64_t at);
    void endedEarly(std::uint64_t at);
    void numberRead(const NumberRead& number);
    // The command read ends at `lastAt`: its warnings, with the notes up to there, are ready,
    // unless it wants the bytes passed over after it first (tailWanted()).
    void commandRead(const ReadCommand& command, std::uint64_t lastAt);
    bool tailWanted() const { return tail_ != Tail::None; }
    // A byte passed over after it; false once the finder has heard enough.
    bool passedRead(std::uint8_t byte, std::uint64_t at);
    void tailEnded();
    // The reading met the end of the working copy.
    void endMet() { endMet_ = true; }
    // Whether commands read at one go up to `to` (excluded) may be taken as they are: none of
    // them is irregular (see MoveBatch) and no seam or word with capitals lies among their
    // bytes, so none of them has a warning. Then the notes before `to` turn into warnings.
    // `moves`: whether any of them moves.
    bool takesBatch(bool irregular, bool moves, std::uint64_t to) {
        // Warnings held for a learner's word go on only once a command is read byte by byte.
        if (irregular || !held_.empty()) return false;
        if (moves) moved();
        // Most batches: no note among their bytes, nothing to do.
        return (!notes_.anyBefore(to) && !notes_.learnerAheadBefore(to)) || takesBatchWithNotes(to);
    }
    // The same for one command read at one go (whole_command.h), whose last byte is at `lastAt`.
    // A pen command that lifts the pen is read byte by byte, for the places of its number.
    bool takesCommand(const ReadCommand& command, std::uint64_t lastAt) {
        if (!held_.empty()) return false;
        if (command.command == Command::Move) {
            moved();
        } else if (command.command == Command::SetPen) {
            if (command.numbers[0] <= 0) return false;
            lifted_ = false;
        }
        return (!notes_.anyBefore(lastAt + 1) && !notes_.learnerAheadBefore(lastAt + 1)) ||
               takesCommandWithNotes(command, lastAt);
    }
    // The reader passed every kept byte before `upTo` since the command read last and found no
    // trigger among them: the notes before it turn into warnings now, at most `most` of them
    // (true when more are left), rather than all at once with the next command or at the end,
    // so that a long run of words with capitals is never held whole.
    bool passGap(std::uint64_t upTo, std::size_t most) {
        if (tail_ != Tail::None) tailEnded();
        if (!held_.empty()) releaseDropped();
        const bool more = notes_.frontBefore(upTo) && passNotes(upTo, most);
        if (!released_.empty()) flushReleased();
        return more;
    }
    // Whether the warnings of a command read inside a learner's word are held until the word's
    // warning takes them as its notes: the places they point at are needed until then.
    bool holding() const { return !held_.empty(); }
    // Whether a move found the pen lifted by a pen command: that command's places are kept
    // from then on.
    bool liftBlocked() const { return blocked_; }

    // What the run drew: a pen put down, a line of pen `width` by the command at `at`; true
    // when that line is the first wholly outside the picture.
    void penDown() { penEverDown_ = true; }
    bool lineDrawn(const DrawnLine& line, std::int32_t width, std::uint64_t at);

    // The warnings ready, in the order of their places.
    const std::vector<Warning>& ready() const { return ready_; }
    // Hands them over to `into` (whose storage it takes in exchange) and forgets them.
    void takeReady(std::vector<Warning>& into) {
        into.swap(ready_);
        ready_.clear();
        sortedUpTo_ = 0;
    }
    // After the last command: the warnings of the notes left, then those of the whole run.
    void finish(std::uint64_t keptCount);

private:
    enum class Tail : std::uint8_t { None, NoTurn, NumberEnded };

    bool takesBatchWithNotes(std::uint64_t to);
    bool takesCommandWithNotes(const ReadCommand& command, std::uint64_t lastAt);
    // The notes before the kept byte `upTo`: capitals warn, seams are done with. Stops once
    // `most` warnings were made, true when notes before `upTo` may be left.
    bool passNotes(std::uint64_t upTo, std::size_t most = SIZE_MAX);
    // Whether a seam or a word with capitals lies before the kept byte `upTo` among the notes
    // not passed yet.
    bool noteBefore(std::uint64_t upTo);
    // The warnings found since the last sort go in order.
    void sortReady();
    CommandBeingRead commandBeingRead() const { return {trigger_, command_, triggerAt_, skipped_}; }
    // Whether a seam stands among the bytes of `number`, among the notes queued.
    bool seamIn(const NumberRead& number) const;
    // The seams among the bytes of `number`, in order.
    std::vector<const ScriptNote*> seamsIn(const NumberRead& number) const;
    // A trigger letter passed over, then "(" or a number, as if it began a command.
    void warnTriggerSkipped();
    // Turns the notes of the word with capitals (a lone letter or a word) into its warning.
    void warnAboutWord(const ScriptNote& note);
    // The command read is complete: its warnings grouped into slips and their notes.
    void completeCommand();
    // Moves the command's own warnings out of ready_: the word's with capitals whose command
    // it is, words seen meanwhile (`others`), and the rest (`group`) in the order they occur.
    void takeCommandWarnings(std::optional<Warning>& word, std::vector<Warning>& others,
                             std::vector<Warning>& group);
    // The warnings that go wrong only because of `slip` become its notes, advice-free.
    static void addAsNote(Warning& slip, Warning&& note);
    // The start of the learner's word whose letters hold the kept byte `at`, if there may be
    // one: its note is queued, or, for a pass that places notes as it goes, it was told ahead.
    std::optional<std::uint64_t> learnerWordAt(std::uint64_t at);
    // The learner's word just warned of takes the commands held for it as its notes: those
    // read inside its letters; the others go on as they are.
    void takeHeld(Warning& word, const ScriptNote& note);
    // The commands held for a word told ahead that deserved no note after all go on as they are
    // (released_), once the command being read has its own.
    void releaseDropped();
    void flushReleased();
    // The command read is done: its warnings, with what it did as a note, to hold.
    void hold(std::uint64_t start, std::vector<Warning>&& warnings);
    // About the whole run, once it is over.
    void warnPenLifted();
    void warnNothingDrawn();
    void warnLinesOutside();
    void penOrMove();
    void moved();
    // What the command read did, as a note says it.
    std::string effect() const;
    // That, as the note of a word it runs inside of.
    Warning runsInstead() const;

    NoteQueue& notes_;
    std::vector<Warning> ready_;
    std::size_t sortedUpTo_ = 0;  // ready_ before this index is in order already

    // The command being read.
    std::uint8_t trigger_ = 0;
    Command command_ = Command::None;
    std::uint64_t triggerAt_ = 0;
    std::uint64_t lastAt_ = 0;
    ReadCommand read_;
    std::size_t commandStart_ = 0;  // its warnings in ready_ from here on
    std::string skipped_;           // the bytes it passed over
    std::uint64_t skippedAt_ = 0;   // where the first of them stands
    NumberPart parts_[kMostNumbers];
    int partCount_ = 0;
    std::uint64_t earlyAt_ = 0;  // the "o" of "ho"
    bool ended_ = false;         // by "ho"
    // A trigger letter among its skipped bytes, waiting for the byte after it.
    bool skippedTrigger_ = false;
    std::uint8_t skippedByte_ = 0;
    std::uint64_t skippedByteAt_ = 0;
    // The word with capitals whose warning takes this command's as notes, if any.
    std::size_t wordWarning_ = SIZE_MAX;
    // The commands read inside a learner's word before its warning is made: what each did and
    // its warnings.
    struct HeldCommand {
        std::uint64_t start;    // the word's first kept byte
        std::uint64_t trigger;  // the command's
        Warning instead;        // what it did (RunsInstead)
        std::vector<Warning> warnings;
    };
    std::vector<HeldCommand> held_;
    std::vector<Warning> released_;
    // The bytes passed over after it, while it waits for them.
    Tail tail_ = Tail::None;
    CommandTail tailRead_;
    std::uint64_t tailLastAt_ = 0;  // the last byte of it heard
    std::vector<Warning> waiting_;  // its warnings meanwhile

    bool finishing_ = false;  // finish() has begun
    bool endMet_ = false;     // the reading met the end of the working copy
    bool penEverDown_ = false;
    std::uint64_t linesDrawn_ = 0;
    std::uint64_t linesOutside_ = 0;
    std::uint64_t firstOutsideAt_ = 0;
    // The pen command that lifted the pen, while it is up; the one a move found lifted first.
    bool lifted_ = false;
    std::uint64_t liftAt_ = 0;
    std::int32_t liftValue_ = 0;
    bool liftHasNumber_ = false;
    bool liftWarned_ = false;     // it has a warning of its own, which says why
    PlaceRef liftFrom_, liftTo_;  // its number's first and last bytes
    bool blocked_ = false;
    std::uint64_t blockedAt_ = 0;
    std::int32_t blockedValue_ = 0;
    bool blockedHasNumber_ = false;
    bool blockedWarned_ = false;
    PlaceRef blockedFrom_, blockedTo_;
};

}  // namespace zelva
