/*
 * Finds a script's notes again by running copyKeptBytes() and the note finder over it span by
 * span, from the place and state a NoteResume holds. next() hands out what the last span gave and
 * calls readSpan() once that is used up. The offset, the kept count and what was last kept pass
 * from span to span, so the spans count as one unbroken script.
 */
#include "runner/diagnostics/note_replay.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runner/files/byte_source.h"
#include "runner/files/io_error.h"

namespace zelva {

namespace {
constexpr std::size_t kSpan = 256 * 1024;
}

NoteReplay::NoteReplay(int fd, const NoteResume& resume)
    : fd_(fd),
      offset_(resume.offset),
      kept_(resume.kept),
      finder_(resume.finder),
      skip_(resume.known),
      lastKept_(resume.lastKept),
      lastUpper_(resume.lastUpper),
      lastLetter_(resume.lastLetter),
      bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(kSpan)),
      keptBytes_(std::make_unique_for_overwrite<std::uint8_t[]>(kSpan)),
      blocks_(std::make_unique_for_overwrite<NoteCandidates::Block[]>(kSpan / 16 + 2)) {}

bool NoteReplay::next(ScriptNote& note) {
    // A span may hold no note at all, so spans are read until one does or the script is over.
    while (handed_ == found_.size()) {
        if (!readSpan()) return false;
    }
    note = found_[handed_++];
    return true;
}

bool NoteReplay::readSpan() {
    if (ended_) {
        if (finished_) return false;
        // The notes the finder still held at the end of the script.
        finished_ = true;
        found_.clear();
        handed_ = 0;
        finder_.finish([this](const ScriptNote& note) { keep(note); });
        return true;
    }
    ssize_t got;
    do {
        // pread() leaves the file position alone, which duplicates of a descriptor share.
        got = ::pread(fd_, bytes_.get(), kSpan, off_t(offset_));
    } while (got < 0 && errno == EINTR);
    if (got < 0) throwForErrno(errno, std::string());
    auto n = std::size_t(got);
    // The script ends for every pass at its first byte 26.
    if (const void* end = std::memchr(bytes_.get(), kEndCode, n)) {
        n = std::size_t(static_cast<const std::uint8_t*>(end) - bytes_.get());
        ended_ = true;
    }
    if (n == 0) {
        // The end of the file, or a byte 26 first in the span: the second call takes the branch
        // above, so this recurses once at most.
        ended_ = true;
        return readSpan();
    }
    NoteCandidates candidates;
    candidates.blocks = blocks_.get();
    candidates.lastKept = lastKept_;
    candidates.lastUpper = lastUpper_;
    candidates.lastLetter = lastLetter_;
    const std::size_t kept = copyKeptBytes(bytes_.get(), n, keptBytes_.get(), candidates);
    lastKept_ = candidates.lastKept;
    lastUpper_ = candidates.lastUpper;
    lastLetter_ = candidates.lastLetter;
    found_.clear();
    handed_ = 0;
    finder_.look(candidates, {bytes_.get(), n}, offset_, keptBytes_.get(), kept, kept_,
                 [this](const ScriptNote& note) { keep(note); });
    offset_ += n;
    kept_ += kept;
    return true;
}

void NoteReplay::keep(const ScriptNote& note) {
    if (announcesOnly(note)) return;  // not counted among the notes
    // The first `known` notes found are dropped, so that the replay goes on where the notes
    // already known end.
    if (skip_ > 0) {
        --skip_;
    } else {
        found_.push_back(note);
    }
}

}  // namespace zelva
