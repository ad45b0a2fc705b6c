// WarningFinder: the warnings of a run, from what its CommandReader reads (it is driven by the
// reader's listener calls), the notes of the cleaning pass (NoteQueue) and the lines the run
// draws. One finder serves both passes that warn: the explainer, which places each warning as
// it goes, and the interpreter of a run that warns, whose warnings are placed afterwards.
// The warnings about a command are ready once it has been read, with those of the notes before
// it, in the order of their places; those about the whole run come from finish().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "runner/command_reader.h"
#include "runner/script_notes.h"
#include "runner/warnings.h"

namespace zelva {

// A line drawn, in the client pixels the surface was given (y down).
struct DrawnLine {
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
};

// The notes of the cleaning pass, in order. Those of a span of the script are pushed before its
// kept bytes are read; or, when the notes were put aside, `more` hands them out one by one.
class NoteQueue {
public:
    void push(const ScriptNote& note) { notes_.push_back(note); }
    // Hands out the next note; false when there is none left.
    void supplyFrom(std::function<bool(ScriptNote&)> more) { more_ = std::move(more); }

    // Makes sure that every note before the kept byte `kept` is queued.
    void fill(std::uint64_t kept);
    // Whether any note stands before the kept byte `kept`.
    bool anyBefore(std::uint64_t kept) {
        if (notes_.empty()) {
            if (exhausted_ || !more_) return false;
            fill(kept);
            if (notes_.empty()) return false;
        }
        return notes_.front().keptAfter < kept;
    }
    bool empty() const { return notes_.empty(); }
    const ScriptNote& front() const { return notes_.front(); }
    void pop() { notes_.pop_front(); }
    const std::deque<ScriptNote>& notes() const { return notes_; }

private:
    std::deque<ScriptNote> notes_;
    std::function<bool(ScriptNote&)> more_;
    bool exhausted_ = false;
};

class WarningFinder {
public:
    explicit WarningFinder(NoteQueue& notes) : notes_(notes) {}

    // What the reader read (see command_reader.h).
    void firstByte(std::uint8_t byte);
    void triggerRead(std::uint8_t trigger, std::uint64_t at);
    void skippedRead(std::uint8_t byte, std::uint64_t at);
    void numberRead(const NumberRead& number);
    // The command read ends at `lastAt`: its warnings, with the notes up to there, are ready.
    void commandRead(std::uint64_t lastAt);
    // Whether commands read at one go up to `to` (excluded) may be taken as they are: none of
    // them is irregular (see MoveBatch) and no seam lies among their bytes, so none of them has
    // a warning. Then the notes before `to` turn into warnings.
    bool takesBatch(bool irregular, std::uint64_t to) {
        if (irregular) return false;
        // Most batches: no note among their bytes, nothing to do.
        return !notes_.anyBefore(to) || takesBatchWithNotes(to);
    }
    // The same for one command read at one go (whole_command.h), its trigger at `at` and its
    // last byte at `lastAt`.
    bool takesCommand(std::uint8_t trigger, std::uint64_t at, std::uint64_t lastAt) {
        return !notes_.anyBefore(lastAt + 1) || takesCommandWithNotes(trigger, at, lastAt);
    }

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
    Warning& warn(WarningKind kind, const PlaceRef& ref, std::string text);
    bool takesBatchWithNotes(std::uint64_t to);
    bool takesCommandWithNotes(std::uint8_t trigger, std::uint64_t at, std::uint64_t lastAt);
    // The notes before the kept byte `upTo`: upper-case letters warn, seams are done with.
    void passNotes(std::uint64_t upTo);
    // Whether a seam lies before the kept byte `upTo` among the notes not passed yet.
    bool seamBefore(std::uint64_t upTo);
    // The warnings found since the last sort go in order.
    void sortReady();
    void explainNumber(const NumberRead& number, bool wraps);

    NoteQueue& notes_;
    std::vector<Warning> ready_;
    std::size_t sortedUpTo_ = 0;  // ready_ before this index is in order already

    // The command being read.
    std::uint8_t trigger_ = 0;
    Command command_ = Command::None;
    std::uint64_t triggerAt_ = 0;
    // A trigger letter among its skipped bytes, waiting for the byte after it.
    bool skippedTrigger_ = false;
    std::uint8_t skippedByte_ = 0;
    std::uint64_t skippedAt_ = 0;

    bool penEverDown_ = false;
    std::uint64_t linesDrawn_ = 0;
    std::uint64_t linesOutside_ = 0;
    std::uint64_t firstOutsideAt_ = 0;
};

// The words of a command kind for listings: "move", "turnRight", "turnLeft", "pen", "colour".
const char* commandName(Command command);

}  // namespace zelva
