/*
 * Follows the script forward and keeps offset, line, screen column and kept count together,
 * working from bit masks of 64-byte blocks. readMasks() describes the block around at_, and the
 * masks are used until the sweep leaves that block or gets a new span. reachKept() tries
 * passWithin() first, a short way for plain ASCII with no place to save. Other moves go through
 * pass(), which stops at wanted offsets, and passOver(), which turns to single bytes where a block
 * is not ASCII. A span has to be passed whole before the next feed().
 */
#include "runner/places/place_sweep.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "runner/cleaning/bit_count.h"
#include "runner/cleaning/block_masks.h"
#include "runner/cleaning/kept_mask.h"
#include "runner/cleaning/script_cleaner.h"
#include "runner/places/display_width.h"
#include "runner/places/utf8.h"
#include "runner/processor/kernel_level.h"

namespace zelva {

void PlaceSweep::feed(std::span<const std::uint8_t> bytes) {
    ++spans_;
    start_ = bytes.data();
    limit_ = bytes.data() + bytes.size();
    at_ = 0;
    masked_ = false;
    // The previous span ended on a kept byte, so the byte after it is the first one here. An empty
    // span has no such byte and leaves the question open.
    if (afterLastKeptPending_ && !bytes.empty()) {
        afterLastKept_ = place();
        afterLastKeptPending_ = false;
    }
}

void PlaceSweep::readMasks() {
    static const auto masksOf64 = blockMasksOf64();
    // Blocks are counted from the start of the span: at_ 70 lies in the block that begins at 64.
    // The masks also cover bytes already passed, so their users must cut off the bits below the
    // current position.
    const std::size_t block = at_ & ~std::size_t{63};
    const std::uint8_t* bytes = start_ + block;
    const auto length = std::size_t(std::min<std::ptrdiff_t>(64, limit_ - bytes));
    const BlockMasks masks = length == 64 ? masksOf64(bytes) : blockMasksPlain(bytes, length);
    keptBits_ = masks.kept;
    lineFeeds_ = masks.lineFeeds;
    high_ = masks.high;
    controls_ = masks.controls;
    blockLength_ = unsigned(length);
    masked_ = true;
}

void PlaceSweep::passAll() {
    // Done before the early return below, since a span already passed by a reach method must still
    // be held. The copy starts at holdFrom_ or at the span's first byte, whichever is later: with
    // a span from offset 1000 and holdFrom_ 1010, it starts at index 10.
    if (holdInto_ && holdInto_->size() < holdMost_) {
        const std::uint64_t spanOffset = offset_ - at_;
        const std::size_t from = std::size_t(std::max(holdFrom_, spanOffset) - spanOffset);
        holdInto_->append(reinterpret_cast<const char*>(start_ + from),
                          std::min(size() - from, holdMost_ - holdInto_->size()));
    }
    if (at_ == size()) return;
    // The last kept byte among the bytes left, 16 at a time from the end; byte by byte alone
    // when the program is held to plain code.
    static const bool bySixteen = kernelLevel() >= KernelLevel::Sse2;
    // `end` stops one past the last kept byte, or at at_ when none is left. The steps of 16 only
    // drop groups without a kept byte; the single steps then find it exactly.
    std::size_t end = size();
    while (bySixteen && end > at_ && end - at_ >= 16 && keptMask(start_ + end - 16) == 0) end -= 16;
    while (end > at_ && !kKeptBytes[start_[end - 1]]) --end;
    if (end > at_) {
        // Passing bytes does not record this offset, so it is worked out here from the position
        // found.
        lastKeptOffset_ = spanOffset() + end - 1;
        // The first byte after it may be the next span's.
        afterLastKeptPending_ = end == size();
        if (end < size()) {
            pass(end - at_);
            afterLastKept_ = place();
        }
    }
    // One byte is left unpassed because place() looks at the byte it stands on.
    pass(size() - 1 - at_);
    lastByte_ = place();
    pass(1);
}

bool PlaceSweep::reachOffset(std::uint64_t offset) {
    const std::size_t left = size() - at_;
    // `offset` must not lie before offset_, as the unsigned difference would wrap and the whole
    // span be passed.
    if (offset - offset_ >= left) {
        pass(left);
        return false;
    }
    pass(std::size_t(offset - offset_));
    return true;
}

bool PlaceSweep::reachKept(std::uint64_t kept) {
    if (kept < kept_) return false;  // passed already
    while (at_ < size()) {
        if (!masked_) readMasks();
        const auto position = unsigned(at_ & 63);
        const std::uint64_t n = kept - kept_;
        std::uint64_t ahead = keptBits_ & (~std::uint64_t{0} << position);
        unsigned bit = 64;
        // (2 << n) - 1 is n + 1 ones: for n = 2, the next three bytes must all be kept, and the
        // wanted one is two further on. Writing 2 << n keeps the shift in range for n = 63, where
        // it wraps to 0 and gives all ones.
        if (n < 64 - position &&
            ((ahead >> position) & ((std::uint64_t{2} << n) - 1)) == (std::uint64_t{2} << n) - 1) {
            // The kept bytes from here to it stand together, as in text of commands alone.
            bit = position + unsigned(n);
        } else if (n < bitCount(ahead)) {
            // Drops the n kept bytes that come first, leaving the wanted one as the lowest bit.
            for (std::uint64_t i = n; i > 0; --i) ahead &= ahead - 1;
            bit = unsigned(std::countr_zero(ahead));
        }
        // A `bit` of 64 means the kept byte lies further on, so the block is passed to its end,
        // which comes before 64 in a short last block.
        const unsigned to = std::min(bit, blockLength_);
        if (!passWithin(position, to)) pass(to - position);
        if (bit < 64) return true;
    }
    return false;
}

bool PlaceSweep::passWithin(unsigned from, unsigned to) {
    const std::uint64_t range = bitsBetween(from, to);
    // Refuses before changing anything, so the caller can hand the same stretch to pass(). A
    // wanted offset within the stretch is refused too, because this way saves no places.
    if ((high_ & range) != 0 || utf8Need_ != 0 || nextWanted_ < offset_ + (to - from)) {
        return false;
    }
    kept_ += bitCount(keptBits_ & range);
    if (const std::uint64_t lineFeeds = lineFeeds_ & range) {
        startLineAfter(lineFeeds, from, to);
    } else {
        moveColumnWithin(from, to);
    }
    offset_ += to - from;
    at_ += to - from;
    if ((at_ & 63) == 0) masked_ = false;
    return true;
}

void PlaceSweep::keepPlaceOf(std::uint64_t offset) {
    if (offset >= offset_) {
        // A place can be asked for twice (a capital letter between two digits is both a seam
        // and the start of a word), and the pairs asked for then overlap: each kept once, in
        // order.
        const auto at = std::lower_bound(wanted_.begin(), wanted_.end(), offset);
        if (at == wanted_.end() || *at != offset) wanted_.insert(at, offset);
        // nextWanted_ mirrors the front of wanted_, with UINT64_MAX for none, so passWithin()
        // needs a single comparison. Whatever changes the front must update it.
        nextWanted_ = wanted_.front();
    } else if (afterLastKept_ && afterLastKept_->offset == offset) {
        keepPlace(*afterLastKept_);
    } else if (lastByte_ && lastByte_->offset == offset) {
        keepPlace(*lastByte_);
    }
}

std::optional<ScriptPlace> PlaceSweep::placeKept(std::uint64_t offset) const {
    // The binary search depends on rising offsets; once that order is broken, each place is looked
    // at.
    if (placesInOrder_) {
        const auto at = std::lower_bound(
            keptPlaces_.begin(), keptPlaces_.end(), offset,
            [](const ScriptPlace& place, std::uint64_t wanted) { return place.offset < wanted; });
        if (at != keptPlaces_.end() && at->offset == offset) return *at;
        return std::nullopt;
    }
    for (const ScriptPlace& place : keptPlaces_) {
        if (place.offset == offset) return place;
    }
    return std::nullopt;
}

void PlaceSweep::keepPlace(const ScriptPlace& place) {
    if (keptPlaces_.empty()) placesInOrder_ = true;
    // A place taken from afterLastKept_ or lastByte_ can lie before one already stored. The order
    // counts as restored only when the list has been emptied.
    if (!keptPlaces_.empty() && keptPlaces_.back().offset > place.offset) placesInOrder_ = false;
    keptPlaces_.push_back(place);
}

void PlaceSweep::forgetPlacesBefore(std::uint64_t offset) {
    while (!keptPlaces_.empty() && keptPlaces_.front().offset < offset) keptPlaces_.pop_front();
}

void PlaceSweep::pass(std::size_t count) {
    const std::uint64_t target = offset_ + count;
    // A wanted offset equal to the target stays in the list, as its byte has not been passed and
    // may not be fed yet.
    while (!wanted_.empty() && wanted_.front() < target) {
        passOver(std::size_t(wanted_.front() - offset_));
        keepPlace(place());
        wanted_.pop_front();
        nextWanted_ = wanted_.empty() ? UINT64_MAX : wanted_.front();
    }
    passOver(std::size_t(target - offset_));
}

void PlaceSweep::passOver(std::size_t count) {
    // A block at a time: its kept bytes and line feeds counted, the column moved on, without a
    // look at each byte unless some are not ASCII.
    while (count > 0) {
        if (!masked_) readMasks();
        const auto position = unsigned(at_ & 63);
        // Each round stays in one block: from at_ 60 with ten bytes to pass, it takes four, then
        // six with fresh masks.
        const auto n = unsigned(std::min<std::size_t>(count, blockLength_ - position));
        const std::uint64_t range = bitsBetween(position, position + n);
        const std::uint64_t kept = keptBits_ & range;
        if ((high_ & range) != 0 || utf8Need_ != 0) {
            // This call moves offset_ and kept_ itself but not at_, which is advanced below for
            // both branches.
            passByteByByte(start_ + at_, n);
        } else {
            kept_ += bitCount(kept);
            const std::uint64_t lineFeeds = lineFeeds_ & range;
            if (lineFeeds != 0) {
                startLineAfter(lineFeeds, position, position + n);
            } else {
                moveColumnWithin(position, position + n);
            }
            offset_ += n;
        }
        at_ += n;
        count -= n;
        if ((at_ & 63) == 0) masked_ = false;
    }
}

// Tabs reach the next tab stop, the other control characters take two columns each.
void PlaceSweep::moveColumnAcrossControls(unsigned from, unsigned to, std::uint64_t controls) {
    // at_ must still be inside the block here, so callers advance it after moving the column.
    const std::uint8_t* const block = start_ + (at_ & ~std::size_t{63});
    unsigned next = from;
    for (; controls != 0; controls &= controls - 1) {
        const auto at = unsigned(std::countr_zero(controls));
        // The bytes between two controls take one column each. For "ab", a tab and "c" from column
        // 1, the tab stands at 3 and leads to 9, and after "c" the column is 10.
        column_ += at - next;
        column_ = block[at] == '\t' ? columnAfterTab(column_) : column_ + 2;
        next = at + 1;
    }
    column_ += to - next;
}

// A character of UTF-8 text takes its display width; each byte of a sequence that turns out
// invalid takes one column of its own.
void PlaceSweep::passByteByByte(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t c = bytes[i];
        kept_ += kKeptBytes[c];
        ++offset_;
        if (utf8Need_ > 0) {
            if (c >= utf8Low_ && c <= utf8High_) {
                utf8Low_ = 0x80;
                utf8High_ = 0xBF;
                ++utf8Have_;
                // The character's value is gathered because its width depends on it, six bits from
                // each continuation byte: E2 82 AC gives 2, then 130, then 8364 (U+20AC).
                utf8Point_ = (utf8Point_ << 6) | (c & 0x3Fu);
                if (--utf8Need_ == 0) {
                    column_ += std::uint64_t(displayWidth(utf8Point_));
                    // offset_ is already past the current byte, so 3 means that the mark took up
                    // the script's first three bytes.
                    if (utf8Point_ == 0xFEFF && offset_ == 3) lineStart_ = 3;  // byte order mark
                }
                continue;
            }
            // The bytes of the broken sequence take a column each, and `c` is then treated as a
            // fresh start.
            column_ += std::uint64_t(utf8Have_);
            utf8Need_ = 0;
        }
        if (c < 0x80) {
            // Below 0x20 the unsigned subtraction wraps to a large number, so one comparison picks
            // out 0x20 to 0x7E and leaves DEL to the last branch.
            if (c - 0x20u < 0x7Fu - 0x20u) [[likely]] {
                ++column_;
            } else if (c == '\n') {
                ++line_;
                column_ = 1;
                // offset_ was raised above, so this is the byte after the line feed.
                lineStart_ = offset_;
            } else if (c == '\t') {
                column_ = columnAfterTab(column_);
            } else {
                column_ += std::uint64_t(displayWidth(c));
            }
            continue;
        }
        utf8Have_ = 1;
        const Utf8Lead lead = utf8Lead(c);
        if (lead.following > 0) {
            utf8Need_ = lead.following;
            utf8Low_ = lead.low;
            utf8High_ = lead.high;
            utf8Point_ = lead.bits;
        } else {
            ++column_;  // never valid in UTF-8
        }
    }
}

}  // namespace zelva
