/*
 * Cleans a script stretch by stretch into a private chunk, each refill() returning a view of the
 * bytes just packed there. That view holds only until the next refill(), which may pass the chunk
 * to the working copy and write over it. Notes found on the way go through hand(), which enforces
 * the limit and fixes the resume point. The caller reads until an empty span, then calls finish()
 * for the bytes still in the chunk.
 */
#include "runner/cleaning/cleaning_tap.h"

#include <algorithm>
#include <utility>

#include "runner/files/char_writer.h"

namespace zelva {

namespace {
constexpr std::size_t kChunkSize = 2 * CharWriter::kLargeSpan;
}

CleaningTap::CleaningTap(ByteSource& script, Taps taps)
    : script_(script),
      taps_(std::move(taps)),
      chunk_(std::make_unique_for_overwrite<std::uint8_t[]>(kChunkSize)) {
    if (taps_.notes) {
        blocks_ = std::make_unique_for_overwrite<NoteCandidates::Block[]>(kChunkSize / 16 + 2);
        candidates_.blocks = blocks_.get();
    }
}

std::span<const std::uint8_t> CleaningTap::refill() {
    for (;;) {
        if (rest_.empty()) {
            if (taps_.spans) taps_.spans->spanDone();
            rest_ = script_.refill();
            if (rest_.empty()) {
                finishNotes();
                return {};
            }
            if (taps_.spans) taps_.spans->spanRead(rest_);
        }
        // The kept bytes are packed into a chunk of the tap's own and handed to the working copy
        // once they make a large span, which the writer takes without copying: dense text is
        // copied only once. The kept bytes handed out last are done with by now.
        if (filled_ >= CharWriter::kLargeSpan) {
            if (taps_.workingCopy) taps_.workingCopy->append({chunk_.get(), filled_});
            filled_ = 0;
        }
        // The kernel may write anywhere in the room for the whole block.
        const std::size_t n = std::min(rest_.size(), kChunkSize - filled_);
        // filled_ is below kLargeSpan here, so over half the chunk is free and n is never 0; a
        // longer span is finished by later rounds.
        std::uint8_t* const out = chunk_.get() + filled_;
        std::size_t kept;
        if (taps_.notes && !resume_) {
            candidates_.count = 0;
            candidates_.lastKeptByte = nullptr;
            // The copy and look() overwrite this state, and a resume point must describe the start
            // of the stretch.
            const NoteFinder before = finder_;
            const bool lastKeptBefore = candidates_.lastKept;
            const bool lastUpperBefore = candidates_.lastUpper;
            const bool lastLetterBefore = candidates_.lastLetter;
            kept = copyKeptBytes(rest_.data(), n, out, candidates_);
            std::size_t found = 0;
            finder_.look(
                candidates_, rest_.first(n), offset_, out, kept, kept_,
                [&](const ScriptNote& note) {
                    hand(note, found, before, {lastKeptBefore, lastUpperBefore, lastLetterBefore});
                });
        } else {
            kept = copyKeptBytes(rest_.data(), n, out);
        }
        filled_ += kept;
        // Moved on only after look(), since hand() stores both counts as the start of the stretch.
        kept_ += kept;
        offset_ += n;
        rest_ = rest_.subspan(n);
        // An empty span would tell the caller that the script has ended.
        if (kept > 0) return {out, kept};
    }
}

void CleaningTap::hand(const ScriptNote& note, std::size_t& found, const NoteFinder& before,
                       const ByteBefore& byteBefore) {
    if (announcesOnly(note)) {
        if (taps_.announcements && !resume_) taps_.notes(note);
        return;
    }
    if (notesHanded_ < taps_.mostNotes) {
        ++notesHanded_;
        ++found;
        taps_.notes(note);
    } else if (!resume_) {
        // With mostNotes 5 and 3 handed out earlier, a stretch of 4 notes hands out two, then
        // stores found as 2: that many after the stored start are already delivered. The fourth
        // finds resume_ set and is dropped.
        resume_ = NoteResume{offset_,          kept_, before,           byteBefore.kept,
                             byteBefore.upper, found, byteBefore.letter};
    }
}

void CleaningTap::finishNotes() {
    // refill() can be called again after the end, yet the held notes must go out once.
    if (!taps_.notes || resume_ || notesFinished_) return;
    notesFinished_ = true;
    const NoteFinder before = finder_;
    std::size_t found = 0;
    finder_.finish([&](const ScriptNote& note) {
        hand(note, found, before,
             {candidates_.lastKept, candidates_.lastUpper, candidates_.lastLetter});
    });
}

void CleaningTap::finish() {
    if (taps_.workingCopy) taps_.workingCopy->append({chunk_.get(), filled_});
    filled_ = 0;
}

}  // namespace zelva
