// The kept bytes of 16 bytes at once, as a mask (bit i for byte i), with SSE2, which every x86-64
// processor has: for the passes that look at the bytes' kinds a vector at a time.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace zelva {

// Unsigned range checks by the usual trick: a byte is in [lo, lo + n) when (byte - lo) < n, and
// the signed compare of bytes shifted by 0x80 is an unsigned compare.
inline unsigned keptMask(__m128i v) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    auto inRange = [&](char lo, char count) {
        const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(v, _mm_set1_epi8(lo)), bias);
        return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(count ^ 0x80)));
    };
    const __m128i letters = inRange('a', 26);
    const __m128i digits = inRange('0', 10);
    const __m128i parens = inRange('(', 2);
    const __m128i minus = _mm_cmpeq_epi8(v, _mm_set1_epi8('-'));
    return unsigned(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(letters, digits), _mm_or_si128(parens, minus))));
}

inline unsigned keptMask(const std::uint8_t* bytes) {
    return keptMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

}  // namespace zelva
