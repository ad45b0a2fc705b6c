// PlaceSweep: where bytes stand in the script as written, worked out by one pass over its
// bytes, in order, and only up to the places asked for, as Ninja's lexer works out a line and
// column only for an error it reports. The pass counts the kept bytes on its way, so a place is
// asked for either by the byte's offset in the script or by its index in the working copy.
// The sweep never goes back: each place asked for lies at or after the one before.
// Bytes come in spans (feed()); a span must be passed whole before the next is fed. It can also
// copy the bytes it passes, from a point on, for a listing of a command as written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

namespace zelva {

// A byte's place in the script as written. A line ends at each LF (so CRLF is one end); a
// column counts the characters of UTF-8 text, and each byte that is not part of valid UTF-8 as
// one. Line and column count from 1, the offset from 0.
struct ScriptPlace {
    std::uint64_t offset = 0;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

class PlaceSweep {
public:
    // The script's next bytes; they stay valid until the next feed().
    void feed(std::span<const std::uint8_t> bytes);
    // Passes over every byte fed, ready for the next span.
    void passAll();

    // Goes to the byte at `offset`, or, when it lies beyond the bytes fed, passes them all and
    // returns false.
    bool reachOffset(std::uint64_t offset);
    // The same for the kept byte with index `kept` in the working copy; false too when the
    // sweep has passed it already.
    bool reachKept(std::uint64_t kept);

    // The place of the byte the sweep stands at, which must be among the bytes fed.
    ScriptPlace place() const;
    std::uint64_t offset() const { return offset_; }
    // How many kept bytes stand before it.
    std::uint64_t keptBefore() const { return kept_; }
    // The byte the sweep stands at.
    std::uint8_t byte() const { return next_[0]; }

    // The offset of the last kept byte passed (0 before any).
    std::uint64_t lastKeptOffset() const { return lastKeptOffset_; }

    // From the byte the sweep stands at on, copies each byte it passes to `into` (cleared
    // first), the first `most` of them; stops at the next call.
    void copyFromHere(std::string* into, std::size_t most);

    // Keeps the place of the byte at `offset` (after any kept before) when the sweep passes or
    // reaches it; placeKept() gives it from then on. A byte passed already can be asked for only
    // when it is the last byte of a span, or the first byte after the span's last kept byte.
    void keepPlaceOf(std::uint64_t offset);
    std::optional<ScriptPlace> placeKept(std::uint64_t offset) const;
    // Forgets the places kept for bytes before `offset`.
    void forgetPlacesBefore(std::uint64_t offset);

private:
    // Passes the next `count` bytes, all among those fed, keeping the places asked for.
    void pass(std::size_t count);
    void passOver(std::size_t count);
    void passByteByByte(const std::uint8_t* bytes, std::size_t count);
    void copy(const std::uint8_t* bytes, std::size_t count);

    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* limit_ = nullptr;
    std::uint64_t offset_ = 0;
    std::uint64_t kept_ = 0;
    std::uint64_t line_ = 1;
    // The column of the next character; a UTF-8 sequence under way began at column_.
    std::uint64_t column_ = 1;
    int utf8Need_ = 0;  // continuation bytes still to come
    int utf8Have_ = 0;  // bytes of the sequence so far
    std::uint8_t utf8Low_ = 0x80;
    std::uint8_t utf8High_ = 0xBF;

    std::uint64_t lastKeptOffset_ = 0;

    std::string* copyInto_ = nullptr;
    std::size_t copyMost_ = 0;

    std::deque<std::uint64_t> wanted_;  // offsets whose places are to be kept, in order
    std::deque<ScriptPlace> keptPlaces_;
    // Of the span passed last: the places of its last byte and of the byte after its last kept
    // byte, which the notes of the next span may point back at.
    std::optional<ScriptPlace> lastByte_;
    std::optional<ScriptPlace> afterLastKept_;
};

}  // namespace zelva
