/*
 * Measures how far a stretch of bytes runs before the first loud one: a trigger letter, the
 * capital of one right before "(", or a byte from 0x80 on. On the way it counts the line breaks
 * and the bytes after the last of them. quietRun() uses the widest kernel the processor supports,
 * and each wider kernel passes what its whole blocks leave over to the next narrower one. A byte
 * is judged together with the one after it, so the caller must keep bytes[size] readable.
 */
#include "runner/quiet_bytes.h"

#include <immintrin.h>

#include <bit>
#include <vector>

#include "runner/command_rules.h"

namespace zelva {

namespace {

// The vector kernels spell the trigger letters out as c, d, h, l and n, so they agree with this
// test only while isTrigger() accepts just those among the ASCII bytes. In "C(" the C is loud,
// because 'C' + 32 is 'c'; in "CA" it is quiet.
bool isLoud(std::uint8_t byte, std::uint8_t after) {
    if (byte >= 0x80 || isTrigger(byte)) return true;
    return byte >= 'A' && byte <= 'Z' && isTrigger(byte + 32) && after == '(';
}

// Adds a block of `length` bytes whose line breaks are the set bits of `breaks`.
inline void addBlock(QuietRun& run, std::size_t length, std::uint64_t breaks) {
    run.length += length;
    if (breaks == 0) {
        // With no break in the block, the line under way grows by all of it.
        run.afterBreak += length;
        return;
    }
    run.lineBreaks += std::size_t(__builtin_popcountll(breaks));
    // The highest set bit is the last break: with length 16 and breaks at bits 3 and 9, 16 - 1 - 9
    // leaves 6 bytes after it.
    run.afterBreak = length - 1 - std::size_t(63 - std::countl_zero(breaks));
}

// Looks at whole blocks of 16 only: with size 40 and nothing loud it reports 32, so a length below
// `size` does not prove that a loud byte follows.
QuietRun quietRunSse2(const std::uint8_t* bytes, std::size_t size) {
    const auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const auto mask = [](__m128i v) { return std::uint64_t(unsigned(_mm_movemask_epi8(v))); };
    QuietRun run;
    for (std::size_t i = 0; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // Loaded one byte further on, so that bit k of its masks tells of the byte after block
        // byte k. For the last block this load can reach bytes[size].
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
        const __m128i triggers =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(is(block, 'c'), is(block, 'd')),
                                      _mm_or_si128(is(block, 'h'), is(block, 'l'))),
                         is(block, 'n'));
        // mask(block) takes the top bit of each byte, which marks those from 0x80 on.
        std::uint64_t loud = mask(triggers) | mask(block);
        // Upper-case letters matter only before "(", which is rare outside commands.
        if (const std::uint64_t brackets = mask(is(after, '('))) {
            const __m128i capitals =
                _mm_or_si128(_mm_or_si128(_mm_or_si128(is(block, 'C'), is(block, 'D')),
                                          _mm_or_si128(is(block, 'H'), is(block, 'L'))),
                             is(block, 'N'));
            loud |= mask(capitals) & brackets;
        }
        const std::size_t quiet = loud == 0 ? 16 : std::size_t(std::countr_zero(loud));
        // Breaks past the first loud byte must not count: with that byte at bit 5, the mask 0x1F
        // keeps bits 0 to 4.
        addBlock(run, quiet, mask(is(block, '\n')) & ((std::uint64_t{1} << quiet) - 1));
        if (quiet < 16) break;
    }
    return run;
}

__attribute__((target("avx2"))) inline __m256i byteIs(__m256i v, char c) {
    return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c));
}
__attribute__((target("avx2"))) inline std::uint64_t maskOf(__m256i v) {
    // The mask comes as a signed int; without the cast to unsigned, a set bit 31 would spread into
    // the upper 32 bits and mark bytes outside the block.
    return std::uint64_t(unsigned(_mm256_movemask_epi8(v)));
}

// The same, 32 bytes a step.
__attribute__((target("avx2,popcnt"))) QuietRun quietRunAvx2(const std::uint8_t* bytes,
                                                             std::size_t size) {
    QuietRun run;
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 1));
        const __m256i triggers = _mm256_or_si256(
            _mm256_or_si256(_mm256_or_si256(byteIs(block, 'c'), byteIs(block, 'd')),
                            _mm256_or_si256(byteIs(block, 'h'), byteIs(block, 'l'))),
            byteIs(block, 'n'));
        std::uint64_t loud = maskOf(triggers) | maskOf(block);
        if (const std::uint64_t brackets = maskOf(byteIs(after, '('))) {
            const __m256i capitals = _mm256_or_si256(
                _mm256_or_si256(_mm256_or_si256(byteIs(block, 'C'), byteIs(block, 'D')),
                                _mm256_or_si256(byteIs(block, 'H'), byteIs(block, 'L'))),
                byteIs(block, 'N'));
            loud |= maskOf(capitals) & brackets;
        }
        const std::size_t quiet = loud == 0 ? 32 : std::size_t(std::countr_zero(loud));
        addBlock(run, quiet, maskOf(byteIs(block, '\n')) & ((std::uint64_t{1} << quiet) - 1));
        // The run ends at the loud byte, so the tail must not be added.
        if (quiet < 32) return run;
    }
    // The rest, shorter than a block.
    const QuietRun tail = quietRunSse2(bytes + i, size - i);
    // A break in the tail starts the count afresh; otherwise the line under way goes on. When the
    // blocks left 11 bytes after their last break and the tail adds 16 with none, the result is
    // 27.
    run.afterBreak = tail.lineBreaks > 0 ? tail.afterBreak : run.afterBreak + tail.length;
    run.length += tail.length;
    run.lineBreaks += tail.lineBreaks;
    return run;
}

// The same, 64 bytes a step, with compares straight into mask registers.
__attribute__((target("avx512f,avx512bw,avx2,popcnt"))) QuietRun quietRunAvx512(
    const std::uint8_t* bytes, std::size_t size) {
    // A lambda does not take on the target of the function around it, so it names its own for the
    // intrinsics to compile.
    const auto is = [](__m512i v, char c) __attribute__((target("avx512f,avx512bw"))) {
        return _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(c));
    };
    QuietRun run;
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        const __m512i block = _mm512_loadu_si512(bytes + i);
        const __m512i after = _mm512_loadu_si512(bytes + i + 1);
        std::uint64_t loud = is(block, 'c') | is(block, 'd') | is(block, 'h') | is(block, 'l') |
                             is(block, 'n') | _mm512_movepi8_mask(block);
        if (const std::uint64_t brackets = is(after, '(')) {
            loud |= (is(block, 'C') | is(block, 'D') | is(block, 'H') | is(block, 'L') |
                     is(block, 'N')) &
                    brackets;
        }
        const std::size_t quiet = loud == 0 ? 64 : std::size_t(std::countr_zero(loud));
        // Shifting a 64-bit value by 64 is undefined, so a wholly quiet block gets its full mask
        // separately.
        const std::uint64_t below =
            quiet == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << quiet) - 1;
        addBlock(run, quiet, is(block, '\n') & below);
        if (quiet < 64) return run;
    }
    const QuietRun tail = quietRunAvx2(bytes + i, size - i);
    run.afterBreak = tail.lineBreaks > 0 ? tail.afterBreak : run.afterBreak + tail.length;
    run.length += tail.length;
    run.lineBreaks += tail.lineBreaks;
    return run;
}

}  // namespace

std::span<const QuietRunKernel> quietRunKernels() {
    static const std::vector<QuietRunKernel> kernels = [] {
        std::vector<QuietRunKernel> usable;
        const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
        // AVX2 and POPCNT are required here too, because quietRunAvx512() calls quietRunAvx2() for
        // its tail.
        if (avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
            usable.push_back({"avx512", quietRunAvx512});
        }
        if (avx2) usable.push_back({"avx2", quietRunAvx2});
        // Added last and without a test, so the list is never empty and its front is the widest
        // usable kernel.
        usable.push_back({"sse2", quietRunSse2});
        return usable;
    }();
    return kernels;
}

QuietRun quietRun(const std::uint8_t* bytes, std::size_t size) {
    static const auto kernel = quietRunKernels().front().run;
    return kernel(bytes, size);
}

// Unlike the vector kernels, this goes on to the last byte, so its length can be up to 15 greater
// for the same input.
QuietRun quietRunByteByByte(const std::uint8_t* bytes, std::size_t size) {
    QuietRun run;
    for (std::size_t i = 0; i < size && !isLoud(bytes[i], bytes[i + 1]); ++i) {
        addBlock(run, 1, bytes[i] == '\n' ? 1 : 0);
    }
    return run;
}

}  // namespace zelva
