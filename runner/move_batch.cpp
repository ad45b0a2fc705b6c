#include "runner/move_batch.h"

#include <emmintrin.h>

#include <array>

namespace zelva {

namespace {

constexpr std::array<std::uint8_t, 256> kBitsIn = [] {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = std::uint8_t(__builtin_popcount(unsigned(i)));
    return table;
}();

// The triggers among 16 bytes, as a mask.
unsigned triggersIn(const std::uint8_t* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i triggers = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(is('c'), is('d')), _mm_or_si128(is('h'), is('l'))), is('n'));
    return unsigned(_mm_movemask_epi8(triggers));
}

std::size_t bitsIn(unsigned mask) { return kBitsIn[mask & 0xFF] + kBitsIn[mask >> 8]; }

}  // namespace

std::size_t countTriggers(const std::uint8_t* from, const std::uint8_t* to) {
    std::size_t count = 0;
    const std::uint8_t* p = from;
    for (; to - p >= 16; p += 16) count += bitsIn(triggersIn(p));
    if (p == to) return count;
    // The rest: the last 16 bytes when there were as many, else the 16 from `from` on, with the
    // bytes outside [p, to) masked off.
    const auto rest = unsigned(to - p);
    if (to - from >= 16) return count + bitsIn(triggersIn(to - 16) >> (16 - rest));
    return count + bitsIn(triggersIn(p) & ((1u << rest) - 1));
}

}  // namespace zelva
