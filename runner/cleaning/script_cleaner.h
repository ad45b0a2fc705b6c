// The cleaning pass: copies the bytes of a script that the script language uses ("(", ")",
// "-", "0" to "9", "a" to "z") to the working copy, in order, up to the script's end or its
// first byte 26 (where every ByteSource ends). Every other byte is dropped; nothing is added.
// It neither opens nor closes either side, and lets their IoErrors through.
#pragma once

#include <array>
#include <cstdint>

namespace zelva {

class ByteSource;
class CharWriter;

constexpr bool isKeptByte(std::uint8_t c) {
    return c == '(' || c == ')' || c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

inline constexpr std::array<std::uint8_t, 256> kKeptBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = isKeptByte(static_cast<std::uint8_t>(c)) ? 1 : 0;
    return table;
}();

void cleanScript(ByteSource& script, CharWriter& workingCopy);

}  // namespace zelva
