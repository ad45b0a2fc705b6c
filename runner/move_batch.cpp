#include "runner/move_batch.h"

#include <emmintrin.h>

#include "runner/bit_count.h"

namespace zelva {

std::size_t countTriggers(const std::uint8_t* from, const std::uint8_t* to) {
    const auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    std::size_t count = 0;
    const std::uint8_t* p = from;
    for (; to - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i triggers = _mm_or_si128(_mm_or_si128(_mm_or_si128(is(v, 'c'), is(v, 'd')),
                                                           _mm_or_si128(is(v, 'h'), is(v, 'l'))),
                                              is(v, 'n'));
        count += std::size_t(bitCount(unsigned(_mm_movemask_epi8(triggers))));
    }
    for (; p < to; ++p) count += isTrigger(*p);
    return count;
}

}  // namespace zelva
