// PlaceSweep: where bytes stand in the script as written, worked out by one pass over its
// bytes, in order, and only up to the places asked for, as Ninja's lexer works out a line and
// column only for an error it reports. The pass counts the kept bytes on its way, so a place is
// asked for either by the byte's offset in the script or by its index in the working copy.
// The sweep never goes back: each place asked for lies at or after the one before.
// Bytes come in spans (feed()); a span must be passed whole before the next is fed. It can also
// copy the bytes it passes, from a point on, for a listing of a command as written.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "runner/cleaning/bit_count.h"
#include "runner/cleaning/span_listener.h"
#include "runner/places/script_place.h"

namespace zelva {

class PlaceSweep final : public SpanListener {
public:
    explicit PlaceSweep(ColumnUnit unit = ColumnUnit::Display) : unit_(unit) {}

    // The script's next bytes; they stay valid until the next feed().
    void feed(std::span<const std::uint8_t> bytes);
    // Passes over every byte fed, ready for the next span.
    void passAll();

    // A cleaning tap's spans, fed and passed as they come.
    void spanRead(std::span<const std::uint8_t> bytes) override { feed(bytes); }
    void spanDone() override { passAll(); }

    // Goes to the byte at `offset`, or, when it lies beyond the bytes fed, passes them all and
    // returns false.
    bool reachOffset(std::uint64_t offset);
    // The same for the kept byte with index `kept` in the working copy; false too when the
    // sweep has passed it already.
    bool reachKept(std::uint64_t kept);
    // The same, in the case that costs least: the kept byte `count` on from the one the sweep
    // stands at, when the bytes up to it are all kept, plain ASCII on one line and in the block
    // at hand, as in text of commands alone. False, having done nothing, in any other case.
    bool stepOverKept(std::uint64_t count) {
        const auto position = unsigned(at_ & 63);
        if (!masked_ || utf8Need_ != 0 || count >= 63 || position + count >= blockLength_ ||
            nextWanted_ < offset_ + count) {
            return false;
        }
        const std::uint64_t through = (std::uint64_t{2} << count) - 1;
        const std::uint64_t between = through >> 1;
        if (((keptBits_ >> position) & through) != through ||
            (((high_ | lineFeeds_) >> position) & between) != 0) {
            return false;
        }
        kept_ += count;
        offset_ += count;
        at_ += count;
        column_ += count;
        return true;
    }

    // The place of the byte the sweep stands at; past the bytes fed, that of the script's end,
    // where a script read again that was cut short since its run leaves the sweep, short of the
    // byte asked for.
    ScriptPlace place() const {
        if (unit_ == ColumnUnit::Byte) {
            // The bytes of the byte order mark stand in column 1.
            return {offset_, line_, offset_ - std::min(offset_, lineStart_) + 1};
        }
        const bool atEnd = at_ >= size();
        if (utf8Need_ > 0 && (atEnd || start_[at_] < utf8Low_ || start_[at_] > utf8High_)) {
            // The sequence under way is broken: each of its bytes took a column of its own.
            return {offset_, line_, column_ + std::uint64_t(utf8Have_)};
        }
        return {offset_, line_, column_};
    }
    std::uint64_t offset() const { return offset_; }
    // How many kept bytes stand before it.
    std::uint64_t keptBefore() const { return kept_; }
    // The byte the sweep stands at.
    std::uint8_t byte() const { return start_[at_]; }

    // Once all the bytes fed were passed: the offset of the last kept byte among them and the
    // spans before (0 before any).
    std::uint64_t lastKeptOffset() const { return lastKeptOffset_; }

    // The offset of the first byte fed last, and the bytes fed from `offset` (at or after it)
    // on.
    std::uint64_t spanOffset() const { return offset_ - at_; }
    std::span<const std::uint8_t> fedFrom(std::uint64_t offset) const {
        return {start_ + (offset - spanOffset()), limit_};
    }
    // How many spans were fed.
    std::uint64_t spans() const { return spans_; }
    // Until release(): should the span that holds `offset` (at or after the sweep) be passed,
    // the bytes from there to its end go to `into`, and so on for the spans after, up to
    // `most` bytes in all.
    void hold(std::uint64_t offset, std::string* into, std::size_t most) {
        holdFrom_ = offset;
        holdInto_ = into;
        holdMost_ = most;
    }
    void release() { holdInto_ = nullptr; }

    // Keeps the place of the byte at `offset` (after any kept before) when the sweep passes or
    // reaches it; placeKept() gives it from then on. A byte passed already can be asked for only
    // when it is the last byte of a span, or the first byte after the span's last kept byte.
    void keepPlaceOf(std::uint64_t offset);
    std::optional<ScriptPlace> placeKept(std::uint64_t offset) const;
    // Forgets the places kept for bytes before `offset`.
    void forgetPlacesBefore(std::uint64_t offset);
    bool anyPlacesKept() const { return !keptPlaces_.empty(); }

private:
    void keepPlace(const ScriptPlace& place);
    std::size_t size() const { return std::size_t(limit_ - start_); }
    // Passes the next `count` bytes, all among those fed, keeping the places asked for.
    void pass(std::size_t count);
    void passOver(std::size_t count);
    void passByteByByte(const std::uint8_t* bytes, std::size_t count);
    // Passes the bytes of the block at hand from `from` to `to`, when they are plain ASCII with
    // no place to keep among them; false, having done nothing, otherwise.
    bool passWithin(unsigned from, unsigned to);
    // The masks of the block of 64 bytes (from the span's start) the sweep stands in.
    void readMasks();
    // Moves the display column over the bytes of the block at hand from `from` to `to`, all
    // ASCII and none a line feed: one column each, unless some are control characters.
    void moveColumnWithin(unsigned from, unsigned to) {
        const std::uint64_t controls = controls_ & bitsBetween(from, to);
        if (controls == 0) [[likely]] {
            column_ += to - from;
        } else {
            moveColumnAcrossControls(from, to, controls);
        }
    }
    void moveColumnAcrossControls(unsigned from, unsigned to, std::uint64_t controls);
    // The lines ended by the line feeds `lineFeeds` of the block at hand, the last before `to`:
    // the sweep then stands in column 1 after the last, to pass on to `to`.
    void startLineAfter(std::uint64_t lineFeeds, unsigned position, unsigned to) {
        const auto last = unsigned(63 - std::countl_zero(lineFeeds));
        line_ += bitCount(lineFeeds);
        lineStart_ = offset_ + (last + 1 - position);
        column_ = 1;
        moveColumnWithin(last + 1, to);
    }
    // The bits from `from` up to (not including) `to`, both at most 64.
    static std::uint64_t bitsBetween(unsigned from, unsigned to) {
        if (from >= 64) return 0;
        const std::uint64_t upTo = to >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
        return upTo & (~std::uint64_t{0} << from);
    }

    // The bytes fed, and the sweep's place among them.
    const std::uint8_t* start_ = nullptr;
    const std::uint8_t* limit_ = nullptr;
    std::size_t at_ = 0;
    // Of the block the sweep stands in, when masked_: its kept bytes, line feeds, bytes from
    // 128 on and control characters but the line feed (tabs, DEL included), one bit each, and
    // how many of its bytes were fed.
    bool masked_ = false;
    std::uint64_t keptBits_ = 0;
    std::uint64_t lineFeeds_ = 0;
    std::uint64_t high_ = 0;
    std::uint64_t controls_ = 0;
    unsigned blockLength_ = 0;
    std::uint64_t offset_ = 0;
    std::uint64_t kept_ = 0;
    ColumnUnit unit_;
    std::uint64_t line_ = 1;
    // The display column of the next character; a UTF-8 sequence under way began at column_.
    std::uint64_t column_ = 1;
    // The offset of the line's first byte, for the column in bytes: past the byte order mark on
    // the first line.
    std::uint64_t lineStart_ = 0;
    int utf8Need_ = 0;        // continuation bytes still to come
    int utf8Have_ = 0;        // bytes of the sequence so far
    char32_t utf8Point_ = 0;  // its code point so far
    std::uint8_t utf8Low_ = 0x80;
    std::uint8_t utf8High_ = 0xBF;

    std::uint64_t lastKeptOffset_ = 0;

    std::uint64_t spans_ = 0;
    std::uint64_t holdFrom_ = 0;
    std::string* holdInto_ = nullptr;
    std::size_t holdMost_ = 0;

    std::deque<std::uint64_t> wanted_;       // offsets whose places are to be kept, in order
    std::uint64_t nextWanted_ = UINT64_MAX;  // the first of them, or none
    std::deque<ScriptPlace> keptPlaces_;
    // Whether keptPlaces_ is in the order of offsets, as it nearly always is: a place is then
    // found by halving, not by looking at each (a script of many slips keeps many).
    bool placesInOrder_ = true;
    // Of the span passed last: the places of its last byte and of the byte after its last kept
    // byte, which the notes of the next span may point back at.
    std::optional<ScriptPlace> lastByte_;
    std::optional<ScriptPlace> afterLastKept_;
    bool afterLastKeptPending_ = false;
};

}  // namespace zelva
