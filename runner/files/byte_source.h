// ByteSource: where a pass over a script gets its bytes, a span at a time. The pass owns the
// cursor and asks for more only when it has used up the last span (as Lua's lexer does with
// luaZ_fill). Abstract so that the same passes read files and, in tests, bytes in memory.
// Every source applies the same end rule, here: a byte 26 (the end code) ends the bytes.
#pragma once

#include <cstdint>
#include <span>

namespace zelva {

inline constexpr std::uint8_t kEndCode = 26;

class ByteSource {
public:
    ByteSource() = default;
    virtual ~ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    // The next bytes, in order: never empty before the end. Empty at the end of the bytes and
    // at the first end code, and from then on at every call; nothing after an end code is ever
    // handed out. The span stays valid until the next call. May throw (see the source).
    virtual std::span<const std::uint8_t> refill() = 0;

protected:
    // The end rule, for refill() to apply to the next raw bytes (empty at their physical end):
    // returns them cut before an end code; once it has met the end code or the physical end, it
    // returns nothing more, whatever it is given.
    std::span<const std::uint8_t> handOut(std::span<const std::uint8_t> bytes);
    bool ended() const { return ended_; }

private:
    bool ended_ = false;
};

}  // namespace zelva
