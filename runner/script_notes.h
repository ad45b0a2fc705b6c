// Script notes: what the cleaning pass sees of the script as written that the working copy
// loses, where a warning may need it. A seam: bytes dropped between two kept digits or minus
// signs ("100.5", "1 000"), which a number read across them never shows. An upper-case trigger
// letter right before "(" ("D(100)"), which the cleaning drops whole. The NoteFinder finds them
// in the candidates of the noting cleaning kernel (kept_bytes.h), exactly, in script order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runner/bit_count.h"
#include "runner/kept_bytes.h"

namespace zelva {

struct ScriptNote {
    enum class Kind : std::uint8_t { Seam, UpperCaseTrigger };
    Kind kind = Kind::Seam;
    // Seam: the first byte dropped after the digit or minus; UpperCaseTrigger: the letter.
    std::uint8_t byte = 0;
    std::uint64_t offset = 0;  // that byte's offset in the script
    // The index in the working copy of the first kept byte after it.
    std::uint64_t keptAfter = 0;
};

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
        for (std::size_t b = 0; b < candidates.count; ++b) {
            const NoteCandidates::Block& block = candidates.blocks[b];
            for (std::uint64_t bits = block.candidates; bits != 0; bits &= bits - 1) {
                const int bit = __builtin_ctzll(bits);
                const std::size_t at = block.at + std::size_t(bit);
                const std::size_t keptIndex =
                    block.keptBefore +
                    std::size_t(bitCount(block.kept & ((std::uint64_t{1} << bit) - 1)));
                ScriptNote note;
                if (noteAt(in, at, offset, out, keptIndex, note)) {
                    note.keptAfter = keptBase + keptIndex;
                    found(note);
                }
            }
        }
        passed(in, offset, out, keptCount, candidates.lastKeptByte);
    }

private:
    // The note that the kept byte in[at] (the call's keptIndex-th) closes, if any.
    bool noteAt(std::span<const std::uint8_t> in, std::size_t at, std::uint64_t offset,
                const std::uint8_t* out, std::size_t keptIndex, ScriptNote& note) const;
    // Remembers what the next call needs of this one.
    void passed(std::span<const std::uint8_t> in, std::uint64_t offset, const std::uint8_t* out,
                std::size_t keptCount, const std::uint8_t* lastKeptByte);

    // The last byte of the calls before, and what follows their last kept byte.
    std::uint8_t lastByte_ = 0;
    bool anyKept_ = false;
    std::uint8_t lastKept_ = 0;
    // The first byte dropped after the last kept byte; pending while that byte ended a call.
    bool droppedPending_ = false;
    std::uint8_t firstDropped_ = 0;
    std::uint64_t firstDroppedOffset_ = 0;
};

struct NoteResume {
    std::uint64_t offset = 0;
    std::uint64_t kept = 0;
    NoteFinder finder;
    bool lastKept = false;  // whether the byte before `offset` was kept
    std::size_t known = 0;
};

}  // namespace zelva
