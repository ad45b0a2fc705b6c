#include "runner/files/stream_hash.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELVA_X86 1
#endif

namespace zelva {

namespace {

// A block is 32 stripes of 32 bytes, one 8-byte word for each of the four lanes. Each word is
// mixed with a key that depends on its stripe and lane, so that moving bytes within a block
// changes the sum, and the lanes are scrambled after each block, so that moving whole blocks
// does too. The arithmetic is lane by lane, as four 64-bit lanes of a vector hold it: the vector
// kernels and the plain one give the same value.
constexpr std::size_t kStripeSize = 32;
constexpr std::size_t kStripes = StreamHash::kBlockSize / kStripeSize;
constexpr std::size_t kScrambleKeys = kStripes + 4;
constexpr std::uint64_t kPrime32 = 0x9E3779B1u;
constexpr std::uint64_t kPrime64 = 0x9E3779B97F4A7C15u;

constexpr std::uint64_t mixed(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9u;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// Stripe s uses keys s..s+3; the scramble the four after kStripes + 3.
constexpr auto kKeys = [] {
    std::array<std::uint64_t, kScrambleKeys + 4> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = mixed(kPrime64 * (i + 1));
    return keys;
}();

inline std::uint64_t word(const std::uint8_t* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// One stripe: each lane gains the product of its keyed word's halves and its neighbour's word.
inline void stripePlain(std::uint64_t* lanes, const std::uint8_t* stripe, std::size_t s) {
    std::uint64_t words[4];
    for (int j = 0; j < 4; ++j) words[j] = word(stripe + 8 * j);
    for (int j = 0; j < 4; ++j) {
        const std::uint64_t keyed = words[j] ^ kKeys[s + j];
        lanes[j] += (keyed & 0xFFFFFFFFu) * (keyed >> 32) + words[j ^ 1];
    }
}

inline void scramblePlain(std::uint64_t* lanes) {
    for (int j = 0; j < 4; ++j) {
        const std::uint64_t x = lanes[j] ^ (lanes[j] >> 47) ^ kKeys[kScrambleKeys + j];
        lanes[j] = x * kPrime32;
    }
}

void blocksPlain(std::uint64_t* lanes, const std::uint8_t* bytes, std::size_t blocks) {
    for (std::size_t b = 0; b < blocks; ++b, bytes += StreamHash::kBlockSize) {
        for (std::size_t s = 0; s < kStripes; ++s) stripePlain(lanes, bytes + s * kStripeSize, s);
        scramblePlain(lanes);
    }
}

#if defined(ZELVA_X86) && defined(__SSE2__)
// Two lanes a register; the shuffle swaps the two words of each, for the neighbour's word.
inline __m128i stripeSse2(__m128i acc, const std::uint8_t* at, const std::uint64_t* keys) {
    const __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i keyed =
        _mm_xor_si128(data, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys)));
    const __m128i product = _mm_mul_epu32(keyed, _mm_srli_epi64(keyed, 32));
    // One addition to the lane a stripe: the lanes' chain, not the work, sets the pace.
    return _mm_add_epi64(acc,
                         _mm_add_epi64(_mm_shuffle_epi32(data, _MM_SHUFFLE(1, 0, 3, 2)), product));
}

inline __m128i scrambleSse2(__m128i acc, const std::uint64_t* keys) {
    acc = _mm_xor_si128(acc, _mm_srli_epi64(acc, 47));
    acc = _mm_xor_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys)));
    // A 64-bit product by a 32-bit prime, from the products of the two halves.
    const __m128i prime = _mm_set1_epi64x(kPrime32);
    const __m128i low = _mm_mul_epu32(acc, prime);
    const __m128i high = _mm_slli_epi64(_mm_mul_epu32(_mm_srli_epi64(acc, 32), prime), 32);
    return _mm_add_epi64(low, high);
}

void blocksSse2(std::uint64_t* lanes, const std::uint8_t* bytes, std::size_t blocks) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 2));
    for (std::size_t n = 0; n < blocks; ++n, bytes += StreamHash::kBlockSize) {
        for (std::size_t s = 0; s < kStripes; ++s) {
            a = stripeSse2(a, bytes + s * kStripeSize, &kKeys[s]);
            b = stripeSse2(b, bytes + s * kStripeSize + 16, &kKeys[s + 2]);
        }
        a = scrambleSse2(a, &kKeys[kScrambleKeys]);
        b = scrambleSse2(b, &kKeys[kScrambleKeys + 2]);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 2), b);
}

__attribute__((target("avx2"))) void blocksAvx2(std::uint64_t* lanes, const std::uint8_t* bytes,
                                                std::size_t blocks) {
    __m256i acc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
    const __m256i prime = _mm256_set1_epi64x(kPrime32);
    for (std::size_t n = 0; n < blocks; ++n, bytes += StreamHash::kBlockSize) {
        for (std::size_t s = 0; s < kStripes; ++s) {
            const __m256i data =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + s * kStripeSize));
            const __m256i keyed = _mm256_xor_si256(
                data, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&kKeys[s])));
            const __m256i product = _mm256_mul_epu32(keyed, _mm256_srli_epi64(keyed, 32));
            acc = _mm256_add_epi64(
                acc,
                _mm256_add_epi64(_mm256_shuffle_epi32(data, _MM_SHUFFLE(1, 0, 3, 2)), product));
        }
        acc = _mm256_xor_si256(acc, _mm256_srli_epi64(acc, 47));
        acc = _mm256_xor_si256(
            acc, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&kKeys[kScrambleKeys])));
        const __m256i low = _mm256_mul_epu32(acc, prime);
        const __m256i high =
            _mm256_slli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(acc, 32), prime), 32);
        acc = _mm256_add_epi64(low, high);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), acc);
}
#endif

// Best first; the processor runs those at or below its level. There is no AVX-512 form: at that
// level the AVX2 one runs.
constexpr StreamHashKernel kKernels[] = {
#if defined(ZELVA_X86) && defined(__SSE2__)
    {KernelLevel::Avx2, blocksAvx2},
    {KernelLevel::Sse2, blocksSse2},
#endif
    {KernelLevel::Scalar, blocksPlain},
};

void addBlocks(std::uint64_t* lanes, const std::uint8_t* bytes, std::size_t blocks) {
    static const auto kernel =
        kernelsUpTo(std::span<const StreamHashKernel>(kKernels), kernelLevel()).front().addBlocks;
    kernel(lanes, bytes, blocks);
}

}  // namespace

std::span<const StreamHashKernel> streamHashKernels() {
    return kernelsUpTo(std::span<const StreamHashKernel>(kKernels), processorKernelLevel());
}

StreamHash::StreamHash() : lanes_{kPrime64, kPrime32, ~kPrime64, ~kPrime32} {}

void StreamHash::add(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    if (pendingCount_ > 0) {
        const std::size_t taken = std::min(bytes.size(), kBlockSize - pendingCount_);
        std::memcpy(pending_.data() + pendingCount_, bytes.data(), taken);
        pendingCount_ += taken;
        bytes = bytes.subspan(taken);
        if (pendingCount_ < kBlockSize) return;
        addBlocks(lanes_.data(), pending_.data(), 1);
        pendingCount_ = 0;
    }
    const std::size_t blocks = bytes.size() / kBlockSize;
    if (blocks > 0) addBlocks(lanes_.data(), bytes.data(), blocks);
    const std::size_t rest = bytes.size() - blocks * kBlockSize;
    std::memcpy(pending_.data(), bytes.data() + blocks * kBlockSize, rest);
    pendingCount_ = rest;
}

std::uint64_t StreamHash::value() const {
    std::uint64_t lanes[4] = {lanes_[0], lanes_[1], lanes_[2], lanes_[3]};
    // The block begun: its whole stripes, then the last one padded with zeros (the length,
    // mixed in below, tells the padding from bytes that are zero).
    std::size_t s = 0;
    for (; (s + 1) * kStripeSize <= pendingCount_; ++s) {
        stripePlain(lanes, pending_.data() + s * kStripeSize, s);
    }
    if (const std::size_t tail = pendingCount_ - s * kStripeSize) {
        std::uint8_t stripe[kStripeSize] = {};
        std::memcpy(stripe, pending_.data() + s * kStripeSize, tail);
        stripePlain(lanes, stripe, s);
    }
    std::uint64_t h = mixed(length_ * kPrime64);
    for (const std::uint64_t lane : lanes) h = mixed(h ^ mixed(lane)) * kPrime64;
    return mixed(h);
}

}  // namespace zelva
