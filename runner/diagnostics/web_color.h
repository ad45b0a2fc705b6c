// The pen's colour as the web writes it, "#rrggbb": red first, though a script gives blue first
// and the pen keeps it as 0xBBGGRR. What the listing and the window show of a colour.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelva {

inline constexpr std::size_t kWebColorLength = 7;

// Writes the kWebColorLength characters of `bgr` from `out` on; returns the end.
constexpr char* writeWebColor(char* out, std::uint32_t bgr) {
    constexpr char kHex[] = "0123456789abcdef";
    *out++ = '#';
    for (int shift = 0; shift <= 16; shift += 8) {
        *out++ = kHex[(bgr >> (shift + 4)) & 0xF];
        *out++ = kHex[(bgr >> shift) & 0xF];
    }
    return out;
}

}  // namespace zelva
