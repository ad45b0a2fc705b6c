#include "script_cleaner.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "char_reader.h"
#include "char_writer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelva {

namespace {

#if defined(__SSE2__)
// A mask of the lanes of `v` that hold kept bytes. Unsigned range checks are done by the usual
// trick: a byte is in [lo, lo + n) when (byte - lo) < n, and the signed compare of bytes
// shifted by 0x80 is an unsigned compare.
inline int keptMask(__m128i v) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    auto inRange = [&](char lo, char count) {
        const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(v, _mm_set1_epi8(lo)), bias);
        return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(count ^ 0x80)));
    };
    const __m128i letters = inRange('a', 26);
    const __m128i digits = inRange('0', 10);
    const __m128i parens = inRange('(', 2);
    const __m128i minus = _mm_cmpeq_epi8(v, _mm_set1_epi8('-'));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letters, digits), _mm_or_si128(parens, minus)));
}
#endif

// Appends the kept bytes of [in, in + n) at out and returns how many there were. Blocks without
// a kept byte cost one vector test; the rest are copied without branches.
std::size_t keepBytes(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    std::size_t kept = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const int mask = keptMask(v);
        if (mask == 0) continue;
        if (mask == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kept), v);
            kept += 16;
            continue;
        }
        for (std::size_t j = 0; j < 16; ++j) {
            out[kept] = in[i + j];
            kept += (mask >> j) & 1;
        }
    }
#endif
    for (; i < n; ++i) {
        out[kept] = in[i];
        kept += kKeptBytes[in[i]];
    }
    return kept;
}

}  // namespace

void cleanScript(CharReader& script, CharWriter& workingCopy) {
    // Same result as reading a byte at a time and writing each kept one until atEnd(), with
    // the bytes handled a buffer at a time.
    constexpr std::size_t kChunk = CharWriter::kBufferSize / 2;
    for (auto bytes = script.available(); !bytes.empty(); bytes = script.available()) {
        const std::size_t n = std::min(bytes.size(), kChunk);
        std::uint8_t* out = workingCopy.reserve(n);
        workingCopy.commit(keepBytes(bytes.data(), n, out));
        script.consume(n);
    }
}

}  // namespace zelva
