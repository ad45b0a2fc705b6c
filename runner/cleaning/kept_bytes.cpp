#include "runner/cleaning/kept_bytes.h"

#include <array>
#include <bit>

#include "runner/cleaning/bit_count.h"
#include "runner/cleaning/kept_mask.h"
#include "runner/cleaning/learner_words.h"
#include "runner/cleaning/script_cleaner.h"
#include "runner/language/command_rules.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELVA_X86 1
#endif

namespace zelva {

namespace {

// The bytes the candidates for notes are made of: a digit, "-", "(" and, as the vector kernels
// find it cheaper to let it through than to sort it out, ")".
constexpr bool mayStartNote(std::uint8_t c) { return c == '(' || c == ')' || isNumberByte(c); }

constexpr bool isUpperCase(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLowerCase(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool isLetter(std::uint8_t c) { return isUpperCase(c) || isLowerCase(c); }

// What the next call needs to know of the byte before its first.
inline void rememberLast(NoteCandidates& notes, std::uint8_t c) {
    notes.lastUpper = isUpperCase(c);
    notes.lastLetter = isLetter(c);
}

// The second letters of learners' words, for the kernels without nibble classes.
constexpr auto kSecondLetters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[std::size_t(c)] = isLearnerSecondLetter(std::uint8_t(c));
    return table;
}();

// Records a block of `width` bytes at `at` (the call's bytes end at `end`) whose kept bytes are
// `kept`, whose digits, "-", "(" and ")" are `starters`, whose upper-case letters are `upper` and
// whose second letters of learners' words are `second`, when one of the starters follows a
// dropped byte, a kept byte follows an upper-case letter, or a lower-case letter that no letter
// comes before has a second letter of a learner's word after it (or ends the call), where a
// learner's word may start.
inline void noteBlock(NoteCandidates& notes, const std::uint8_t* in, std::size_t at,
                      std::size_t keptBefore, std::uint64_t kept, std::uint64_t starters,
                      std::uint64_t upper, std::uint64_t second, int width,
                      const std::uint8_t* end) {
    if (kept != 0) notes.lastKeptByte = in + at + (63 - std::countl_zero(kept));
    const std::uint64_t afterDropped = kept & ~((kept << 1) | std::uint64_t(notes.lastKept));
    const std::uint64_t upperBefore = at > 0 ? isUpperCase(in[at - 1]) : notes.lastUpper;
    const std::uint64_t lower = kept & ~starters;
    const std::uint64_t letterBefore = at > 0 ? isLetter(in[at - 1]) : notes.lastLetter;
    const std::uint64_t lastLane = std::uint64_t{1} << (width - 1);
    const bool nextIsSecond =
        in + at + std::size_t(width) == end || kSecondLetters[in[at + std::size_t(width)]];
    const std::uint64_t secondAfter = (second >> 1) | (nextIsSecond ? lastLane : 0);
    const std::uint64_t wordStarts = lower & ~(((lower | upper) << 1) | letterBefore) & secondAfter;
    notes.lastKept = (kept >> (width - 1)) & 1;
    if (const std::uint64_t candidates =
            (afterDropped & starters) | (kept & ((upper << 1) | upperBefore)) | wordStarts) {
        notes.blocks[notes.count++] = {std::uint32_t(at), std::uint32_t(keptBefore), kept,
                                       candidates};
    }
}

template <bool kNotes>
std::size_t copyKeptScalar(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                           NoteCandidates* notes) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out[kept] = in[i];
        kept += kKeptBytes[in[i]];
    }
    if constexpr (kNotes) {
        // Blocks of up to 64 bytes, as the vector kernels record them.
        std::size_t before = 0;
        for (std::size_t at = 0; at < n; at += 64) {
            const int width = int(std::min<std::size_t>(64, n - at));
            std::uint64_t keptBits = 0, starters = 0, upper = 0, second = 0;
            for (int i = 0; i < width; ++i) {
                keptBits |= std::uint64_t(kKeptBytes[in[at + i]]) << i;
                starters |= std::uint64_t(mayStartNote(in[at + i])) << i;
                upper |= std::uint64_t(isUpperCase(in[at + i])) << i;
                second |= std::uint64_t(kSecondLetters[in[at + i]]) << i;
            }
            noteBlock(*notes, in, at, before, keptBits, starters, upper, second, width, in + n);
            before += std::size_t(bitCount(keptBits));
        }
        if (n > 0) rememberLast(*notes, in[n - 1]);
    }
    return kept;
}

#if defined(ZELVA_X86) && defined(__SSE2__)
// Blocks without a kept byte cost one vector test; the rest are copied without branches.
template <bool kNotes>
std::size_t copyKeptSse2(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                         NoteCandidates* notes) {
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const auto mask = int(keptMask(v));
        if (mask == 0) {
            if constexpr (kNotes) notes->lastKept = false;
            continue;
        }
        if constexpr (kNotes) {
            // "(" and ")" are 0x28 and 0x29: one compare after clearing the lowest bit.
            const __m128i brackets =
                _mm_cmpeq_epi8(_mm_andnot_si128(_mm_set1_epi8(1), v), _mm_set1_epi8('('));
            const __m128i starters =
                _mm_or_si128(_mm_or_si128(brackets, _mm_cmpeq_epi8(v, _mm_set1_epi8('-'))),
                             _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                           _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1))));
            const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)),
                                                _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
            __m128i second = _mm_setzero_si128();
            for (int c = 'a'; c <= 'z'; ++c) {
                if (kSecondLetters[std::size_t(c)])
                    second = _mm_or_si128(second, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(c))));
            }
            noteBlock(*notes, in, i, kept, std::uint64_t(unsigned(mask)),
                      std::uint64_t(unsigned(_mm_movemask_epi8(starters))),
                      std::uint64_t(unsigned(_mm_movemask_epi8(upper))),
                      std::uint64_t(unsigned(_mm_movemask_epi8(second))), 16, in + n);
        }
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
    if constexpr (kNotes) {
        if (i > 0) rememberLast(*notes, in[i - 1]);
        const std::size_t count = notes->count;
        const std::size_t tail = copyKeptScalar<true>(in + i, n - i, out + kept, notes);
        for (std::size_t b = count; b < notes->count; ++b) {
            notes->blocks[b].at += std::uint32_t(i);
            notes->blocks[b].keptBefore += std::uint32_t(kept);
        }
        return kept + tail;
    } else {
        return kept + copyKeptScalar<false>(in + i, n - i, out + kept, notes);
    }
}

// The kept bytes by nibbles: a byte is kept when lowClasses[its low nibble] and
// highClass[its high nibble] share a bit. One bit per high nibble that has kept bytes:
//   0x2_: "(" ")" "-"    0x3_: "0" to "9"    0x6_: "a" to "o"    0x7_: "p" to "z"
// so that the bytes of the first two rows, the digits and "-" and "(" (and ")"), are those whose
// shared bits are among the low two. Two bits more, again one per row, mark the second letters
// of learners' words (isLearnerSecondLetter()), kept bytes all.
constexpr std::uint8_t kKeptClasses = 15;
constexpr std::uint8_t kSecondLetterClasses = 48;
constexpr std::array<std::uint8_t, 16> kHighClass = {0, 0, 1, 2, 0, 0, 4 | 16, 8 | 32,
                                                     0, 0, 0, 0, 0, 0, 0,      0};
constexpr std::array<std::uint8_t, 16> kLowClasses = [] {
    std::array<std::uint8_t, 16> table{};
    for (int low = 0; low < 16; ++low) {
        for (int high = 0; high < 16; ++high) {
            const auto byte = static_cast<std::uint8_t>(high << 4 | low);
            if (isKeptByte(byte)) table[low] |= kHighClass[high] & kKeptClasses;
            if (isLearnerSecondLetter(byte)) table[low] |= kHighClass[high] & kSecondLetterClasses;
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
constexpr char kStarterClasses = 3;
static_assert([] {
    for (int c = 0; c < 256; ++c) {
        const bool byNibbles = (kLowClasses[c & 15] & kHighClass[c >> 4] & kStarterClasses) != 0;
        if (byNibbles != mayStartNote(std::uint8_t(c))) return false;
        const bool second = (kLowClasses[c & 15] & kHighClass[c >> 4] & kSecondLetterClasses) != 0;
        if (second != isLearnerSecondLetter(std::uint8_t(c))) return false;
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

// The classes a byte of `v` has, by its nibbles: 0 for a dropped byte.
__attribute__((target("avx2,popcnt"))) inline __m256i classesAvx2(__m256i v) {
    const __m256i lowTable = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLowClasses.data())));
    const __m256i highTable = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHighClass.data())));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_shuffle_epi8(lowTable, _mm256_and_si256(v, nibble));
    const __m256i high =
        _mm256_shuffle_epi8(highTable, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
    return _mm256_and_si256(low, high);
}

// The bytes that have a class at all: the kept ones.
__attribute__((target("avx2,popcnt"))) inline std::uint32_t keptOf(__m256i classes) {
    const __m256i none = _mm256_cmpeq_epi8(classes, _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(none));
}

// The bytes that have one of the classes `which`.
__attribute__((target("avx2,popcnt"))) inline std::uint32_t maskOfClasses(__m256i classes,
                                                                          char which) {
    return keptOf(_mm256_and_si256(classes, _mm256_set1_epi8(which)));
}

// The upper-case letters among the 32 bytes of `v` (signed compares: bytes from 128 on are
// below "A").
__attribute__((target("avx2,popcnt"))) inline std::uint32_t upperOf(__m256i v) {
    const __m256i upper = _mm256_and_si256(_mm256_cmpgt_epi8(v, _mm256_set1_epi8('A' - 1)),
                                           _mm256_cmpgt_epi8(_mm256_set1_epi8('Z' + 1), v));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(upper));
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

// Runs the SSE2 kernel on the tail of a call and moves the blocks it records to their place.
template <bool kNotes>
std::size_t copyTail(const std::uint8_t* in, std::size_t i, std::size_t n, std::uint8_t* out,
                     std::size_t kept, NoteCandidates* notes) {
    if constexpr (kNotes) {
        if (i > 0) rememberLast(*notes, in[i - 1]);
        const std::size_t count = notes->count;
        const std::size_t tail = copyKeptSse2<true>(in + i, n - i, out + kept, notes);
        for (std::size_t b = count; b < notes->count; ++b) {
            notes->blocks[b].at += std::uint32_t(i);
            notes->blocks[b].keptBefore += std::uint32_t(kept);
        }
        return kept + tail;
    } else {
        return kept + copyKeptSse2<false>(in + i, n - i, out + kept, notes);
    }
}

// 64 bytes a step: noise costs two classifications and one test, dense text two stores.
template <bool kNotes>
__attribute__((target("avx2,popcnt"))) std::size_t copyKeptAvx2(const std::uint8_t* in,
                                                                std::size_t n, std::uint8_t* out,
                                                                NoteCandidates* notes) {
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 32));
        const __m256i firstClasses = classesAvx2(first);
        const __m256i secondClasses = classesAvx2(second);
        const std::uint32_t firstMask = keptOf(firstClasses);
        const std::uint32_t secondMask = keptOf(secondClasses);
        if ((firstMask | secondMask) == 0) {
            if constexpr (kNotes) notes->lastKept = false;
            continue;
        }
        if constexpr (kNotes) {
            const std::uint64_t starters =
                maskOfClasses(firstClasses, kStarterClasses) |
                std::uint64_t(maskOfClasses(secondClasses, kStarterClasses)) << 32;
            const std::uint64_t upper = upperOf(first) | std::uint64_t(upperOf(second)) << 32;
            const std::uint64_t secondLetters =
                maskOfClasses(firstClasses, kSecondLetterClasses) |
                std::uint64_t(maskOfClasses(secondClasses, kSecondLetterClasses)) << 32;
            noteBlock(*notes, in, i, kept, firstMask | std::uint64_t(secondMask) << 32, starters,
                      upper, secondLetters, 64, in + n);
        }
        kept += packAvx2(in + i, first, firstMask, out + kept);
        kept += packAvx2(in + i + 32, second, secondMask, out + kept);
    }
    return copyTail<kNotes>(in, i, n, out, kept, notes);
}

// 64 bytes a step with AVX-512: the same nibble classes, a mask register of the kept bytes,
// and a compress that packs them. The compress goes to a register and the whole register to
// memory: compressing straight into memory is slow on some processors. The tables are
// broadcast in the zero-masked form with every lane chosen: g++ 12's plain form passes an
// uninitialised register to its builtin, which -Wall reports.
template <bool kNotes>
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) std::size_t copyKeptAvx512(
    const std::uint8_t* in, std::size_t n, std::uint8_t* out, NoteCandidates* notes) {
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
        if (mask == 0) {
            if constexpr (kNotes) notes->lastKept = false;
            continue;
        }
        if constexpr (kNotes) {
            const __mmask64 starters = _mm512_test_epi8_mask(_mm512_and_si512(low, high),
                                                             _mm512_set1_epi8(kStarterClasses));
            const __mmask64 upper = _mm512_cmplt_epu8_mask(
                _mm512_sub_epi8(v, _mm512_set1_epi8('A')), _mm512_set1_epi8(26));
            const __mmask64 second = _mm512_test_epi8_mask(_mm512_and_si512(low, high),
                                                           _mm512_set1_epi8(kSecondLetterClasses));
            noteBlock(*notes, in, i, kept, mask, starters, upper, second, 64, in + n);
        }
        // kept <= i, so the 64 bytes stored stay within the room for the block.
        _mm512_storeu_si512(out + kept, _mm512_maskz_compress_epi8(mask, v));
        kept += static_cast<std::size_t>(_mm_popcnt_u64(mask));
    }
    if constexpr (kNotes) {
        if (i > 0) rememberLast(*notes, in[i - 1]);
        const std::size_t count = notes->count;
        const std::size_t tail = copyKeptAvx2<true>(in + i, n - i, out + kept, notes);
        for (std::size_t b = count; b < notes->count; ++b) {
            notes->blocks[b].at += std::uint32_t(i);
            notes->blocks[b].keptBefore += std::uint32_t(kept);
        }
        return kept + tail;
    } else {
        return kept + copyKeptAvx2<false>(in + i, n - i, out + kept, notes);
    }
}
#endif

template <std::size_t (*kKernel)(const std::uint8_t*, std::size_t, std::uint8_t*, NoteCandidates*)>
std::size_t quietly(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    return kKernel(in, n, out, nullptr);
}

template <std::size_t (*kKernel)(const std::uint8_t*, std::size_t, std::uint8_t*, NoteCandidates*)>
std::size_t noting(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                   NoteCandidates& notes) {
    return kKernel(in, n, out, &notes);
}

// Best first; the processor runs those at or below its level.
constexpr KeptBytesKernel kKernels[] = {
#if defined(ZELVA_X86) && defined(__SSE2__)
    {KernelLevel::Avx512, quietly<copyKeptAvx512<false>>, noting<copyKeptAvx512<true>>},
    {KernelLevel::Avx2, quietly<copyKeptAvx2<false>>, noting<copyKeptAvx2<true>>},
    {KernelLevel::Sse2, quietly<copyKeptSse2<false>>, noting<copyKeptSse2<true>>},
#endif
    {KernelLevel::Scalar, quietly<copyKeptScalar<false>>, noting<copyKeptScalar<true>>},
};

const KeptBytesKernel& chosenKernel() {
    return kernelsUpTo(std::span<const KeptBytesKernel>(kKernels), kernelLevel()).front();
}

}  // namespace

std::span<const KeptBytesKernel> keptBytesKernels() {
    return kernelsUpTo(std::span<const KeptBytesKernel>(kKernels), processorKernelLevel());
}

std::size_t copyKeptBytes(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    static const auto kernel = chosenKernel().copy;
    return kernel(in, n, out);
}

std::size_t copyKeptBytes(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                          NoteCandidates& notes) {
    static const auto kernel = chosenKernel().copyNoting;
    return kernel(in, n, out, notes);
}

}  // namespace zelva
