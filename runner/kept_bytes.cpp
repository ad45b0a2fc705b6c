#include "runner/kept_bytes.h"

#include <array>
#include <vector>

#include "runner/script_cleaner.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELVA_X86 1
#endif

namespace zelva {

namespace {

std::size_t copyKeptScalar(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out[kept] = in[i];
        kept += kKeptBytes[in[i]];
    }
    return kept;
}

#if defined(ZELVA_X86) && defined(__SSE2__)
// A mask of the lanes of `v` that hold kept bytes. Unsigned range checks are done by the usual
// trick: a byte is in [lo, lo + n) when (byte - lo) < n, and the signed compare of bytes
// shifted by 0x80 is an unsigned compare.
inline int keptMaskSse2(__m128i v) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    auto inRange = [&](char lo, char count) {
        const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(v, _mm_set1_epi8(lo)), bias);
        return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(count ^ 0x80)));
    };
    const __m128i letters = inRange('a', 26);
    const __m128i digits = inRange('0', 10);
    const __m128i parens = inRange('(', 2);
    const __m128i minus = _mm_cmpeq_epi8(v, _mm_set1_epi8('-'));
    return _mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(letters, digits), _mm_or_si128(parens, minus)));
}

// Blocks without a kept byte cost one vector test; the rest are copied without branches.
std::size_t copyKeptSse2(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const int mask = keptMaskSse2(v);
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
    return kept + copyKeptScalar(in + i, n - i, out + kept);
}

// The kept bytes by nibbles: a byte is kept when lowClasses[its low nibble] and
// highClass[its high nibble] share a bit. One bit per high nibble that has kept bytes:
//   0x2_: "(" ")" "-"    0x3_: "0" to "9"    0x6_: "a" to "o"    0x7_: "p" to "z"
constexpr std::array<std::uint8_t, 16> kHighClass = {0, 0, 1, 2, 0, 0, 4, 8,
                                                     0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 16> kLowClasses = [] {
    std::array<std::uint8_t, 16> table{};
    for (int low = 0; low < 16; ++low) {
        for (int high = 0; high < 16; ++high) {
            const auto byte = static_cast<std::uint8_t>(high << 4 | low);
            if (isKeptByte(byte)) table[low] |= kHighClass[high];
        }
    }
    return table;
}();
// Each class bit must stand for exactly one high nibble, or the test above would let through
// a byte whose nibbles belong to different rows.
static_assert([] {
    for (int c = 0; c < 256; ++c) {
        const bool byNibbles = (kLowClasses[c & 15] & kHighClass[c >> 4]) != 0;
        if (byNibbles != isKeptByte(static_cast<std::uint8_t>(c))) return false;
    }
    return true;
}());

// For each 8-bit mask, the pshufb control that packs the chosen bytes of 8 to the front.
constexpr std::array<std::uint64_t, 256> kPackControls = [] {
    std::array<std::uint64_t, 256> table{};
    for (int mask = 0; mask < 256; ++mask) {
        std::uint64_t control = 0;
        int to = 0;
        for (int from = 0; from < 8; ++from) {
            if (mask >> from & 1) control |= std::uint64_t(from) << (8 * to++);
        }
        table[mask] = control;
    }
    return table;
}();

__attribute__((target("avx2,popcnt"))) inline std::uint32_t keptMaskAvx2(__m256i v) {
    const __m256i lowTable = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLowClasses.data())));
    const __m256i highTable = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHighClass.data())));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_shuffle_epi8(lowTable, _mm256_and_si256(v, nibble));
    const __m256i high =
        _mm256_shuffle_epi8(highTable, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
    const __m256i dropped = _mm256_cmpeq_epi8(_mm256_and_si256(low, high), _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(dropped));
}

// Appends the bytes of the 32 at `in` that `mask` chooses; writes at most 32 bytes at out.
__attribute__((target("avx2,popcnt"))) inline std::size_t packAvx2(const std::uint8_t* in,
                                                                   __m256i v, std::uint32_t mask,
                                                                   std::uint8_t* out) {
    if (mask == 0xFFFFFFFFu) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
        return 32;
    }
    std::size_t kept = 0;
    for (int group = 0; group < 4; ++group, mask >>= 8) {
        const std::uint32_t bits = mask & 0xFF;
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 8 * group));
        const __m128i control = _mm_cvtsi64_si128(static_cast<long long>(kPackControls[bits]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + kept), _mm_shuffle_epi8(bytes, control));
        kept += static_cast<std::size_t>(_mm_popcnt_u32(bits));
    }
    return kept;
}

// 64 bytes a step: noise costs two classifications and one test, dense text two stores.
__attribute__((target("avx2,popcnt"))) std::size_t copyKeptAvx2(const std::uint8_t* in,
                                                                std::size_t n, std::uint8_t* out) {
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 32));
        const std::uint32_t firstMask = keptMaskAvx2(first);
        const std::uint32_t secondMask = keptMaskAvx2(second);
        if ((firstMask | secondMask) == 0) continue;
        kept += packAvx2(in + i, first, firstMask, out + kept);
        kept += packAvx2(in + i + 32, second, secondMask, out + kept);
    }
    return kept + copyKeptSse2(in + i, n - i, out + kept);
}

// 64 bytes a step with AVX-512: the same nibble classes, a mask register of the kept bytes,
// and a compress that packs them. The compress goes to a register and the whole register to
// memory: compressing straight into memory is slow on some processors. The tables are
// broadcast in the zero-masked form with every lane chosen: g++ 12's plain form passes an
// uninitialised register to its builtin, which -Wall reports.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) std::size_t copyKeptAvx512(
    const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    constexpr __mmask16 kAllLanes = 0xFFFF;
    const __m512i lowTable = _mm512_maskz_broadcast_i32x4(
        kAllLanes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLowClasses.data())));
    const __m512i highTable = _mm512_maskz_broadcast_i32x4(
        kAllLanes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHighClass.data())));
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i v = _mm512_loadu_si512(in + i);
        const __m512i low = _mm512_shuffle_epi8(lowTable, _mm512_and_si512(v, nibble));
        const __m512i high =
            _mm512_shuffle_epi8(highTable, _mm512_and_si512(_mm512_srli_epi16(v, 4), nibble));
        const __mmask64 mask = _mm512_test_epi8_mask(low, high);
        if (mask == 0) continue;
        // kept <= i, so the 64 bytes stored stay within the room for the block.
        _mm512_storeu_si512(out + kept, _mm512_maskz_compress_epi8(mask, v));
        kept += static_cast<std::size_t>(_mm_popcnt_u64(mask));
    }
    return kept + copyKeptAvx2(in + i, n - i, out + kept);
}
#endif

}  // namespace

std::span<const KeptBytesKernel> keptBytesKernels() {
    static const std::vector<KeptBytesKernel> kernels = [] {
        std::vector<KeptBytesKernel> usable;
#if defined(ZELVA_X86) && defined(__SSE2__)
        const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
        if (avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vbmi2")) {
            usable.push_back({"avx512", copyKeptAvx512});
        }
        if (avx2) usable.push_back({"avx2", copyKeptAvx2});
        usable.push_back({"sse2", copyKeptSse2});
#endif
        usable.push_back({"scalar", copyKeptScalar});
        return usable;
    }();
    return kernels;
}

std::size_t copyKeptBytes(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    static const auto kernel = keptBytesKernels().front().copy;
    return kernel(in, n, out);
}

}  // namespace zelva
