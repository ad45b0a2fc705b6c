// UTF-8 as the warnings and the listing read it: one character at a time, well formed only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelva {

// What a byte that leads a UTF-8 character says of the bytes that follow it: how many follow
// (0 for a byte that leads no well-formed character: ASCII, a continuation byte, an overlong or
// out-of-range lead), the range the first of them must lie in (no overlong form, no surrogate,
// nothing past U+10FFFF; the others lie in 0x80..0xBF), and the lead's bits of the code point.
// The one statement of well-formed UTF-8, for the decoders that read a character at once and
// the one that reads it byte by byte (the place sweep).
struct Utf8Lead {
    std::uint8_t following = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    std::uint8_t bits = 0;
};

constexpr Utf8Lead utf8Lead(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF, std::uint8_t(lead & 0x1F)};
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {2, std::uint8_t(lead == 0xE0 ? 0xA0 : 0x80),
                std::uint8_t(lead == 0xED ? 0x9F : 0xBF), std::uint8_t(lead & 0x0F)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {3, std::uint8_t(lead == 0xF0 ? 0x90 : 0x80),
                std::uint8_t(lead == 0xF4 ? 0x8F : 0xBF), std::uint8_t(lead & 0x07)};
    }
    return {};
}

// The length of the UTF-8 character that `bytes` begins with: 1 for ASCII, 2 to 4 for a
// well-formed sequence, 0 for anything else and for no bytes at all.
inline std::size_t utf8Length(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    if (at(0) < 0x80) return 1;
    const Utf8Lead lead = utf8Lead(at(0));
    const std::size_t length = std::size_t(lead.following) + 1;
    if (lead.following == 0 || bytes.size() < length) return 0;
    if (at(1) < lead.low || at(1) > lead.high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    }
    return length;
}

// A character as utf8Length() finds it: its length in bytes (0 for none) and its code point.
struct Utf8Char {
    std::size_t length = 0;
    char32_t point = 0;
};

// The character that `bytes` begins with.
inline Utf8Char utf8Char(std::string_view bytes) {
    const std::size_t length = utf8Length(bytes);
    if (length <= 1) return {length, length == 1 ? char32_t(std::uint8_t(bytes[0])) : 0};
    char32_t point = std::uint8_t(bytes[0]) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (std::uint8_t(bytes[i]) & 0x3Fu);
    return {length, point};
}

}  // namespace zelva
