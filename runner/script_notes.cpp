/*
 * Decides which candidates of a cleaning call are notes, also where a note is split between two
 * calls. look() asks noteAt() about each candidate while the members still describe the calls
 * before. Only then may passed() bring them up to date for the next call.
 */
#include "runner/script_notes.h"

#include "runner/command_rules.h"
#include "runner/script_cleaner.h"

namespace zelva {

namespace {

bool isNumberByte(std::uint8_t c) { return c == '-' || (c >= '0' && c <= '9'); }
// Adding 32 turns an ASCII capital into its small letter: 'D' (68) becomes 'd' (100).
bool isUpperCaseTrigger(std::uint8_t c) { return c >= 'A' && c <= 'Z' && isTrigger(c + 32); }

}  // namespace

bool NoteFinder::noteAt(std::span<const std::uint8_t> in, std::size_t at, std::uint64_t offset,
                        const std::uint8_t* out, std::size_t keptIndex, ScriptNote& note) const {
    const std::uint8_t c = in[at];
    if (c == '(') {
        // The byte before it was dropped: the candidates are kept bytes after a dropped one.
        const std::uint8_t before = at > 0 ? in[at - 1] : lastByte_;
        if (!isUpperCaseTrigger(before)) return false;
        note.kind = ScriptNote::Kind::UpperCaseTrigger;
        note.byte = before;
        note.offset = offset + at - 1;
        return true;
    }
    if (!isNumberByte(c)) return false;
    if (keptIndex > 0) {
        // The kept byte before it is in this call: its dropped bytes follow it here too.
        if (!isNumberByte(out[keptIndex - 1])) return false;
        // For "100.5" with at = 4, last goes from 3 to 2, so the note is the '.' at 3.
        std::size_t last = at - 1;
        while (!kKeptBytes[in[last]]) --last;
        note.byte = in[last + 1];
        note.offset = offset + last + 1;
    } else {
        if (!anyKept_ || !isNumberByte(lastKept_)) return false;
        // Pending means the last kept byte ended an earlier call, so in[0] is the first one
        // dropped.
        note.byte = droppedPending_ ? in[0] : firstDropped_;
        note.offset = droppedPending_ ? offset : firstDroppedOffset_;
    }
    note.kind = ScriptNote::Kind::Seam;
    return true;
}

void NoteFinder::passed(std::span<const std::uint8_t> in, std::uint64_t offset,
                        const std::uint8_t* out, std::size_t keptCount,
                        const std::uint8_t* lastKeptByte) {
    if (in.empty()) return;
    if (keptCount == 0) {
        // A first dropped byte already stored stays as it is, so one gap may span several calls.
        if (droppedPending_) {
            firstDropped_ = in[0];
            firstDroppedOffset_ = offset;
            droppedPending_ = false;
        }
    } else {
        anyKept_ = true;
        lastKept_ = out[keptCount - 1];
        const auto last = std::size_t(lastKeptByte - in.data());
        droppedPending_ = last + 1 == in.size();
        if (!droppedPending_) {
            firstDropped_ = in[last + 1];
            firstDroppedOffset_ = offset + last + 1;
        }
    }
    lastByte_ = in.back();
}

}  // namespace zelva
