#include "runner/cleaning/block_masks.h"

#include "runner/cleaning/script_cleaner.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "runner/cleaning/kept_mask.h"
#define ZELVA_X86 1
#endif

namespace zelva {

BlockMasks blockMasksPlain(const std::uint8_t* bytes, std::size_t count) {
    BlockMasks masks{0, 0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t c = bytes[i];
        masks.kept |= std::uint64_t(kKeptBytes[c]) << i;
        masks.lineFeeds |= std::uint64_t(c == '\n') << i;
        masks.high |= std::uint64_t(c >> 7) << i;
        masks.controls |= std::uint64_t((c < 0x20 && c != '\n') || c == 0x7F) << i;
    }
    return masks;
}

namespace {

BlockMasks masksByPlainCode(const std::uint8_t* bytes) { return blockMasksPlain(bytes, 64); }

#if defined(ZELVA_X86) && defined(__SSE2__)
// The control characters are the bytes below 0x20 but the line feed, and DEL; the signed
// compare with 0x20 takes the bytes from 128 on too, which are taken out at the end.
BlockMasks masksBySse2(const std::uint8_t* bytes) {
    BlockMasks masks{0, 0, 0, 0};
    for (int piece = 0; piece < 4; ++piece) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * piece));
        const int shift = 16 * piece;
        masks.kept |= std::uint64_t(keptMask(v)) << shift;
        masks.lineFeeds |=
            std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))))
            << shift;
        masks.high |= std::uint64_t(unsigned(_mm_movemask_epi8(v))) << shift;
        const __m128i controls = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                              _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
        masks.controls |= std::uint64_t(unsigned(_mm_movemask_epi8(controls))) << shift;
    }
    masks.controls &= ~(masks.high | masks.lineFeeds);
    return masks;
}

// The bytes of `v` in [lo, lo + count), by the same unsigned compare as keptMask()'s.
__attribute__((target("avx2"))) inline __m256i inRange(__m256i v, char lo, char count) {
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i shifted = _mm256_xor_si256(_mm256_sub_epi8(v, _mm256_set1_epi8(lo)), bias);
    return _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(count ^ 0x80)), shifted);
}

// The same, 32 bytes a step.
__attribute__((target("avx2"))) BlockMasks masksByAvx2(const std::uint8_t* bytes) {
    BlockMasks masks{0, 0, 0, 0};
    for (int half = 0; half < 2; ++half) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * half));
        const __m256i kept = _mm256_or_si256(
            _mm256_or_si256(inRange(v, 'a', 26), inRange(v, '0', 10)),
            _mm256_or_si256(inRange(v, '(', 2), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('-'))));
        const int shift = 32 * half;
        masks.kept |= std::uint64_t(unsigned(_mm256_movemask_epi8(kept))) << shift;
        masks.lineFeeds |= std::uint64_t(unsigned(
                               _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')))))
                           << shift;
        masks.high |= std::uint64_t(unsigned(_mm256_movemask_epi8(v))) << shift;
        const __m256i controls = _mm256_or_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), v),
                                                 _mm256_cmpeq_epi8(v, _mm256_set1_epi8(0x7F)));
        masks.controls |= std::uint64_t(unsigned(_mm256_movemask_epi8(controls))) << shift;
    }
    masks.controls &= ~(masks.high | masks.lineFeeds);
    return masks;
}
#endif

// Best first; the processor runs those at or below its level. There is no AVX-512 form: at that
// level the AVX2 one runs.
constexpr BlockMasksKernel kKernels[] = {
#if defined(ZELVA_X86) && defined(__SSE2__)
    {KernelLevel::Avx2, masksByAvx2},
    {KernelLevel::Sse2, masksBySse2},
#endif
    {KernelLevel::Scalar, masksByPlainCode},
};

}  // namespace

std::span<const BlockMasksKernel> blockMasksKernels() {
    return kernelsUpTo(std::span<const BlockMasksKernel>(kKernels), processorKernelLevel());
}

BlockMasks (*blockMasksOf64())(const std::uint8_t* bytes) {
    return kernelsUpTo(std::span<const BlockMasksKernel>(kKernels), kernelLevel()).front().masks;
}

}  // namespace zelva
