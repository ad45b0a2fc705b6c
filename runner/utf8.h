// UTF-8 as the warnings and the listing read it: one character at a time, well formed only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelva {

// The length of the UTF-8 character that `bytes` begins with: 1 for ASCII, 2 to 4 for a
// well-formed sequence (no overlong form, no surrogate, nothing past U+10FFFF), 0 for anything
// else and for no bytes at all.
inline std::size_t utf8Length(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (at(i) < low || at(i) > high) return 0;
        low = 0x80;
        high = 0xBF;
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
