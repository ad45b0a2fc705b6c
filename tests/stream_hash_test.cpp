#include "runner/files/stream_hash.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace zelva {
namespace {

// Bytes with every bit pattern the lanes' arithmetic can carry or overflow on.
std::vector<std::uint8_t> testBytes(std::size_t count) {
    std::mt19937_64 random(28);
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t block = i / StreamHash::kBlockSize;
        bytes[i] = block == 1 ? 0xFF : block == 2 ? 0 : std::uint8_t(random());
    }
    return bytes;
}

// Every kernel adds whole blocks as the plain one does, from lanes of any value.
TEST(StreamHashTest, EveryKernelAddsTheBlocksAsThePlainOneDoes) {
    const auto& plain = streamHashKernels().back();
    ASSERT_EQ(plain.level, KernelLevel::Scalar);
    const std::vector<std::uint8_t> bytes = testBytes(5 * StreamHash::kBlockSize);
    const std::array<std::uint64_t, 4> startingLanes[] = {
        {0, 0, 0, 0},
        {~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}},
        {0x9E3779B97F4A7C15u, 0x9E3779B1u, 1, 0x8000000000000000u},
    };
    for (const StreamHashKernel& kernel : streamHashKernels()) {
        for (const auto& start : startingLanes) {
            for (std::size_t blocks = 0; blocks <= 5; ++blocks) {
                // The blocks from each start the vector loads meet unaligned.
                for (const std::size_t offset : {std::size_t(0), blocks < 5 ? std::size_t(7) : 0}) {
                    auto expected = start;
                    plain.addBlocks(expected.data(), bytes.data() + offset, blocks);
                    auto got = start;
                    kernel.addBlocks(got.data(), bytes.data() + offset, blocks);
                    EXPECT_EQ(got, expected) << kernelLevelName(kernel.level) << ", " << blocks
                                             << " blocks from " << offset;
                }
            }
        }
    }
}

// The same bytes give the same value however they come, across blocks and stripes alike.
TEST(StreamHashTest, ValueDependsOnTheBytesNotOnHowTheyWereSplit) {
    const std::vector<std::uint8_t> bytes = testBytes(3 * StreamHash::kBlockSize + 100);
    for (const std::size_t length : {0, 1, 31, 32, 33, 1023, 1024, 1025, 2048, 3 * 1024 + 100}) {
        const std::span<const std::uint8_t> whole(bytes.data(), length);
        StreamHash atOnce;
        atOnce.add(whole);
        for (const std::size_t piece : {1, 7, 32, 1000, 1024}) {
            StreamHash inPieces;
            for (std::size_t at = 0; at < length; at += piece) {
                inPieces.add(whole.subspan(at, std::min(piece, length - at)));
            }
            EXPECT_EQ(inPieces.value(), atOnce.value()) << length << " in pieces of " << piece;
            EXPECT_EQ(inPieces.length(), length);
        }
    }
}

}  // namespace
}  // namespace zelva
