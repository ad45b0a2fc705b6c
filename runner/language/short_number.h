// The common number of a script, read at one go: an optional leading "-", at most eight digits
// and the byte that ends them, from 16 bytes with vector compares and a few multiplications,
// without a branch per byte. Any other number is left to the byte-by-byte reading, which gives
// the same value for every number this reads (tests hold the two to each other).
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace zelva {

inline constexpr int kShortNumberBytes = 16;

struct ShortNumber {
    std::uint32_t value;  // wrapped to 32 bits, negative when there was a "-"
    unsigned length;      // the bytes it takes, the one that ends it included; 0: not short
};

// Reads the number at `bytes`, all 16 of which must be readable.
inline ShortNumber shortNumberAt(const std::uint8_t* bytes) {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Signed compares: bytes from 128 on are below '0'.
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(window, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(window, _mm_set1_epi8('9' + 1)));
    const __m128i minus = _mm_cmpeq_epi8(window, _mm_set1_epi8('-'));
    const auto minusBits = static_cast<unsigned>(_mm_movemask_epi8(minus));
    const auto numberBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digit, minus)));
    // The digits and minus signs from the start; all 16 of them: the number may go on.
    const auto length = static_cast<unsigned>(std::countr_one(numberBits & 0xFFFFu));
    const unsigned leadingMinus = minusBits & 1u;
    const unsigned digits = length - leadingMinus;
    const bool laterMinus = (minusBits & ((1u << length) - 1u) & ~1u) != 0;
    if (length == kShortNumberBytes || laterMinus || digits > 8) return {0, 0};
    if (digits == 0) return {0, length + 1};
    // The value: the digits moved to the top of a 64-bit word, then combined by pairs, fours
    // and eights with multiplications. A borrow from a byte past the digits runs upwards, away
    // from them, and is shifted out.
    std::uint64_t word;
    std::memcpy(&word, bytes + leadingMinus, sizeof word);
    word = (word - 0x3030303030303030u) << (8 * (8 - digits));
    word = word * 10 + (word >> 8);
    word = (((word & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((word >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
    const auto magnitude = static_cast<std::uint32_t>(word);
    return {leadingMinus ? 0u - magnitude : magnitude, length + 1};
}

}  // namespace zelva
