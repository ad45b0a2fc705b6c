#include "runner/cleaning/block_masks.h"

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "runner/cleaning/script_cleaner.h"

namespace zelva {

void PrintTo(const BlockMasks& masks, std::ostream* out) {
    *out << std::hex << "{kept " << masks.kept << ", line feeds " << masks.lineFeeds << ", high "
         << masks.high << ", controls " << masks.controls << "}";
}

namespace {

// The classes as the sweep's byte-by-byte pass treats them: a character other than printable
// ASCII and the line feed moves the column by a rule of its own.
bool isControl(std::uint8_t c) { return c < 0x80 && c != '\n' && !(c >= 0x20 && c < 0x7F); }

std::uint64_t everyLaneIf(bool yes) { return yes ? ~std::uint64_t{0} : 0; }

// Every kernel ties each of its masks to the one statement of its class, for every byte value,
// whatever the lane it stands in.
TEST(BlockMasksTest, EveryKernelClassifiesEachByteAsTheRuleSays) {
    ASSERT_EQ(blockMasksKernels().back().level, KernelLevel::Scalar);
    for (const BlockMasksKernel& kernel : blockMasksKernels()) {
        for (int value = 0; value < 256; ++value) {
            const auto b = std::uint8_t(value);
            const std::vector<std::uint8_t> block(64, b);
            const BlockMasks expected{everyLaneIf(isKeptByte(b)), everyLaneIf(b == '\n'),
                                      everyLaneIf(b >= 0x80), everyLaneIf(isControl(b))};
            EXPECT_EQ(kernel.masks(block.data()), expected)
                << kernelLevelName(kernel.level) << ", byte " << value;
        }
    }
}

// Each lane's bit in its place: blocks of mixed bytes at every offset from a vector's start.
TEST(BlockMasksTest, EveryKernelGivesThePlainMasksOfMixedBlocks) {
    std::mt19937 random(28);
    std::vector<std::uint8_t> backing;
    for (int i = 0; i < 2048; ++i) backing.push_back(std::uint8_t(random()));
    for (int i = 0; i < 2048; ++i)
        backing.push_back(std::uint8_t("d(1)\n\t\x7f\xc3\xa9 Ax"[random() % 12]));
    for (const BlockMasksKernel& kernel : blockMasksKernels()) {
        for (std::size_t start = 0; start + 64 <= backing.size(); start += 61) {
            EXPECT_EQ(kernel.masks(&backing[start]), blockMasksPlain(&backing[start], 64))
                << kernelLevelName(kernel.level) << ", from " << start;
        }
    }
}

TEST(BlockMasksTest, PlainMasksOfAShortBlockStopAtItsEnd) {
    const std::vector<std::uint8_t> block(64, '\n');
    for (const std::size_t count : {0, 1, 31, 63}) {
        const BlockMasks masks = blockMasksPlain(block.data(), count);
        EXPECT_EQ(masks.lineFeeds, (std::uint64_t{1} << count) - 1) << count;
    }
}

}  // namespace
}  // namespace zelva
