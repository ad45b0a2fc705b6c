/*
 * Asks the supplier for notes until the last one queued stands at or past `kept`, or none is left.
 */
#include "runner/diagnostics/note_queue.h"

namespace zelva {

void NoteQueue::fill(std::uint64_t kept) {
    if (!more_ || exhausted_) return;
    while (notes_.empty() || notes_.back().keptAfter < kept) {
        ScriptNote note;
        if (!more_(note)) {
            exhausted_ = true;
            return;
        }
        notes_.push_back(note);
    }
}

}  // namespace zelva
