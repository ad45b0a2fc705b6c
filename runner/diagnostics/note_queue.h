// NoteQueue: the notes of the cleaning pass (script_notes.h) that a warning finder has yet to
// pass, in the order of the kept bytes they stand before. Either the cleaning pushes them as it
// finds them, or, when they were put aside, a supplier hands them out one by one as they are
// asked for. Nothing here throws but std::bad_alloc and what the supplier throws.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>

#include "runner/cleaning/script_notes.h"

namespace zelva {

// The notes of a span of the script are pushed before its kept bytes are read; or, when the notes
// were put aside, `more` hands them out one by one.
class NoteQueue {
public:
    // In the order of the kept bytes they stand before: a seam told ahead of the note of the
    // word whose command it is in comes before it.
    void push(const ScriptNote& note) {
        // The note of a learner's word told in advance: the word is no longer only possible.
        if (note.kind == ScriptNote::Kind::LearnerWord) dropLearner(note.keptAfter);
        const auto after = std::upper_bound(
            notes_.begin(), notes_.end(), note.keptAfter,
            [](std::uint64_t kept, const ScriptNote& each) { return kept < each.keptAfter; });
        notes_.insert(after, note);
    }
    // Hands out the next note; false when there is none left.
    void supplyFrom(std::function<bool(ScriptNote&)> more) { more_ = std::move(more); }

    // Makes sure that every note before the kept byte `kept` is queued.
    void fill(std::uint64_t kept);
    // Whether the first note not passed stands before the kept byte `kept`: the notes after it
    // are asked for one by one, as they are passed, rather than all those before `kept` at once.
    bool frontBefore(std::uint64_t kept) {
        if (notes_.empty()) {
            if (exhausted_ || !more_) return false;
            ScriptNote note;
            if (!more_(note)) {
                exhausted_ = true;
                return false;
            }
            notes_.push_back(note);
        }
        return notes_.front().keptAfter < kept;
    }
    // Whether any note stands before the kept byte `kept`.
    bool anyBefore(std::uint64_t kept) {
        if (notes_.empty()) {
            if (exhausted_ || !more_) return false;
            fill(kept);
            if (notes_.empty()) return false;
        }
        return notes_.front().keptAfter < kept;
    }
    // Learners' words told in advance (ScriptNote::Kind::LearnerStart) by a pass that places
    // notes as it goes, whose notes have not come yet: each may still turn out to deserve one,
    // until its note comes or the word is dropped.
    void announceLearner(std::uint64_t kept) { learnersAhead_.push_back(kept); }
    void dropLearner(std::uint64_t kept) { std::erase(learnersAhead_, kept); }
    const std::deque<std::uint64_t>& learnersAhead() const { return learnersAhead_; }
    // Whether such a word begins before the kept byte `kept`.
    bool learnerAheadBefore(std::uint64_t kept) const {
        if (learnersAhead_.empty()) [[likely]]
            return false;
        return std::any_of(learnersAhead_.begin(), learnersAhead_.end(),
                           [kept](std::uint64_t start) { return start < kept; });
    }

    bool empty() const { return notes_.empty(); }
    const ScriptNote& front() const { return notes_.front(); }
    void pop() { notes_.pop_front(); }
    const std::deque<ScriptNote>& notes() const { return notes_; }

private:
    std::deque<ScriptNote> notes_;
    std::function<bool(ScriptNote&)> more_;
    std::deque<std::uint64_t> learnersAhead_;
    bool exhausted_ = false;
};

}  // namespace zelva
