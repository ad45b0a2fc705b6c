/*
 * Walks the script's bytes forward once, keeping offset, line, column and the count of kept bytes
 * in step. The passAll() and reach methods work out how far to go and leave the moving to pass(),
 * which halts at each wanted offset to save its place. passOver() does the counting, by pieces of
 * 16 for ASCII and byte by byte elsewhere. The state of an unfinished UTF-8 sequence is held in
 * members, so a character may be split between pieces or spans.
 */
#include "runner/place_sweep.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>

#include "runner/bit_count.h"
#include "runner/kept_mask.h"
#include "runner/script_cleaner.h"

namespace zelva {

namespace {

constexpr std::size_t kPiece = 16;

// The masks of 16 bytes: kept ones, line feeds, bytes from 128 on.
struct PieceMasks {
    // In each mask bit i stands for byte i, so the lowest set bit is the earliest byte.
    unsigned kept;
    unsigned lineFeeds;
    unsigned high;
};

PieceMasks masksOf(const std::uint8_t* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return {keptMask(v), unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))),
            unsigned(_mm_movemask_epi8(v))};
}

}  // namespace

void PlaceSweep::feed(std::span<const std::uint8_t> bytes) {
    next_ = bytes.data();
    limit_ = bytes.data() + bytes.size();
}

void PlaceSweep::passAll() {
    if (next_ == limit_) return;
    const std::uint8_t* lastKept = limit_ - 1;
    while (lastKept >= next_ && !kKeptBytes[*lastKept]) --lastKept;
    // place() reads the byte it describes, so the byte after the last kept one must be in this
    // span. With ten bytes left and the last kept at index 6, seven are passed and the place of
    // index 7 is saved.
    if (lastKept >= next_ && lastKept + 1 < limit_) {
        pass(std::size_t(lastKept + 1 - next_));
        afterLastKept_ = place();
    }
    // Stops one byte short, because place() needs a byte to stand at.
    pass(std::size_t(limit_ - 1 - next_));
    lastByte_ = place();
    pass(1);
}

bool PlaceSweep::reachOffset(std::uint64_t offset) {
    const auto left = std::uint64_t(limit_ - next_);
    // The subtraction is unsigned: an offset before offset_ would wrap to a huge distance, so
    // callers must ask in rising order.
    if (offset - offset_ >= left) {
        pass(std::size_t(left));
        return false;
    }
    pass(std::size_t(offset - offset_));
    return true;
}

bool PlaceSweep::reachKept(std::uint64_t kept) {
    if (kept < kept_) return false;  // passed already
    // Whole pieces while the kept byte lies beyond them, then byte by byte.
    while (limit_ - next_ >= std::ptrdiff_t(kPiece)) {
        const unsigned mask = keptMask(next_);
        const auto count = std::uint64_t(bitCount(mask));
        if (kept - kept_ < count) {
            unsigned rest = mask;
            // Each step clears the lowest set bit, one kept byte to skip. With mask 10110 and one
            // to skip, 10100 is left, whose lowest bit is 2: two bytes are passed and the sweep
            // stands on the one wanted.
            for (std::uint64_t i = kept - kept_; i > 0; --i) rest &= rest - 1;
            pass(std::size_t(std::countr_zero(rest)));
            return true;
        }
        pass(kPiece);
    }
    while (next_ < limit_) {
        if (kKeptBytes[*next_] && kept_ == kept) return true;
        pass(1);
    }
    return false;
}

ScriptPlace PlaceSweep::place() const {
    const std::uint8_t c = *next_;
    if (utf8Need_ > 0 && (c < utf8Low_ || c > utf8High_)) {
        // The sequence under way is broken: each of its bytes took a column of its own.
        return {offset_, line_, column_ + std::uint64_t(utf8Have_)};
    }
    // Inside a sequence that still holds, column_ is where the character began, so all its bytes
    // share one column.
    return {offset_, line_, column_};
}

void PlaceSweep::copyFromHere(std::string* into, std::size_t most) {
    copyInto_ = into;
    copyMost_ = most;
    if (into) into->clear();
}

void PlaceSweep::copy(const std::uint8_t* bytes, std::size_t count) {
    // The inner minimum keeps the subtraction from wrapping should the string already be longer
    // than copyMost_.
    const std::size_t room = copyMost_ - std::min(copyMost_, copyInto_->size());
    copyInto_->append(reinterpret_cast<const char*>(bytes), std::min(room, count));
}

void PlaceSweep::keepPlaceOf(std::uint64_t offset) {
    if (offset >= offset_) {
        // pass() looks at the front alone, so offsets must be asked for in rising order.
        wanted_.push_back(offset);
    } else if (afterLastKept_ && afterLastKept_->offset == offset) {
        keptPlaces_.push_back(*afterLastKept_);
    } else if (lastByte_ && lastByte_->offset == offset) {
        keptPlaces_.push_back(*lastByte_);
    }
}

std::optional<ScriptPlace> PlaceSweep::placeKept(std::uint64_t offset) const {
    for (const ScriptPlace& place : keptPlaces_) {
        if (place.offset == offset) return place;
    }
    return std::nullopt;
}

void PlaceSweep::forgetPlacesBefore(std::uint64_t offset) {
    while (!keptPlaces_.empty() && keptPlaces_.front().offset < offset) keptPlaces_.pop_front();
}

void PlaceSweep::pass(std::size_t count) {
    const std::uint64_t target = offset_ + count;
    // Strictly less: a wanted byte right at the target is not passed yet and may belong to the
    // next span, where place() could not read it now.
    while (!wanted_.empty() && wanted_.front() < target) {
        passOver(std::size_t(wanted_.front() - offset_));
        keptPlaces_.push_back(place());
        wanted_.pop_front();
    }
    passOver(std::size_t(target - offset_));
}

void PlaceSweep::passOver(std::size_t count) {
    const std::uint8_t* p = next_;
    const std::uint8_t* const end = p + count;
    if (copyInto_) copy(p, count);
    // Pieces of plain ASCII outside a UTF-8 sequence: their kept bytes and line feeds counted,
    // the column moved on, without a look at each byte.
    while (end - p >= std::ptrdiff_t(kPiece)) {
        const PieceMasks masks = masksOf(p);
        // An open sequence forces the slow way even for pure ASCII, since the first byte has to
        // close it as broken.
        if (masks.high != 0 || utf8Need_ != 0) {
            passByteByByte(p, kPiece);
        } else {
            kept_ += std::uint64_t(bitCount(masks.kept));
            if (masks.kept != 0)
                lastKeptOffset_ = offset_ + std::uint64_t(31 - std::countl_zero(masks.kept));
            if (masks.lineFeeds != 0) {
                line_ += std::uint64_t(bitCount(masks.lineFeeds));
                // Counts the bytes after the last line feed. If that is byte 12, bytes 13 to 15
                // took columns 1 to 3 and the next one gets 1 + (15 - 12) = 4.
                column_ = 1 + (kPiece - 1 - std::size_t(31 - std::countl_zero(masks.lineFeeds)));
            } else {
                column_ += kPiece;
            }
            offset_ += kPiece;
        }
        p += kPiece;
    }
    passByteByByte(p, std::size_t(end - p));
    next_ = end;
}

// A character of UTF-8 text takes one column; each byte of a sequence that turns out invalid
// takes one of its own.
void PlaceSweep::passByteByByte(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t c = bytes[i];
        if (kKeptBytes[c]) {
            ++kept_;
            lastKeptOffset_ = offset_;
        }
        ++offset_;
        if (utf8Need_ > 0) {
            if (c >= utf8Low_ && c <= utf8High_) {
                // The narrowed limits hold for the second byte of a sequence; later ones have the
                // full continuation range.
                utf8Low_ = 0x80;
                utf8High_ = 0xBF;
                ++utf8Have_;
                if (--utf8Need_ == 0) ++column_;
                continue;
            }
            // The broken sequence is settled first, then `c` is handled below as the start of
            // something new.
            column_ += std::uint64_t(utf8Have_);
            utf8Need_ = 0;
        }
        if (c < 0x80) {
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else {
                ++column_;
            }
            continue;
        }
        utf8Have_ = 1;
        utf8Low_ = 0x80;
        utf8High_ = 0xBF;
        // C0 and C1 could begin only overlong forms. The limits below shut out the other overlong
        // forms, the surrogates (after ED) and values above U+10FFFF (after F4).
        if (c >= 0xC2 && c <= 0xDF) {
            utf8Need_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            utf8Need_ = 2;
            if (c == 0xE0) utf8Low_ = 0xA0;
            if (c == 0xED) utf8High_ = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            utf8Need_ = 3;
            if (c == 0xF0) utf8Low_ = 0x90;
            if (c == 0xF4) utf8High_ = 0x8F;
        } else {
            ++column_;  // never valid in UTF-8
        }
    }
}

}  // namespace zelva
