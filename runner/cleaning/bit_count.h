// Counting set bits without the POPCNT instruction, which the build does not assume: the
// compiler's own popcount becomes a call into a table-driven library routine there, several
// times slower than these few shifts and a multiplication.
#pragma once

#include <cstdint>

namespace zelva {

inline unsigned bitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return unsigned((x * 0x0101010101010101u) >> 56);
}

}  // namespace zelva
