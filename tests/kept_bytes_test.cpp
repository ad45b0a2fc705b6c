#include "runner/kept_bytes.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "runner/script_cleaner.h"

namespace zelva {
namespace {

std::vector<std::uint8_t> keptByTheRule(const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> kept;
    for (const std::uint8_t c : block) {
        if (isKeptByte(c)) kept.push_back(c);
    }
    return kept;
}

std::vector<std::uint8_t> keptBy(const KeptBytesKernel& kernel,
                                 const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> out(block.size());
    out.resize(kernel.copy(block.data(), block.size(), out.data()));
    return out;
}

TEST(KeptBytesTest, EveryKernelOfThisProcessorKeepsTheSameBytes) {
    // Blocks of every length up to a few vectors and at every offset from a vector's start,
    // drawn from all byte values, from kept bytes only and from a mix that is mostly dropped:
    // the vector kernels take whole vectors, partly kept ones and tails by different paths.
    std::mt19937 random(2024);
    const std::vector<std::uint8_t> backing = [&] {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
        for (int i = 0; i < 4096; ++i) bytes.push_back("d(-09)az"[random() % 8]);
        for (int i = 0; i < 4096; ++i) bytes.push_back(random() % 50 == 0 ? 'h' : 'H');
        return bytes;
    }();
    ASSERT_GE(keptBytesKernels().size(), 1u);
    for (const KeptBytesKernel& kernel : keptBytesKernels()) {
        for (std::size_t part = 0; part < 3; ++part) {
            for (std::size_t length = 0; length <= 200; ++length) {
                const std::size_t start = part * 4096 + (length * 37) % 64;
                const std::vector<std::uint8_t> block(backing.begin() + start,
                                                      backing.begin() + start + length);
                ASSERT_EQ(keptBy(kernel, block), keptByTheRule(block))
                    << kernel.name << ", part " << part << ", length " << length;
            }
            const std::vector<std::uint8_t> whole(backing.begin() + part * 4096,
                                                  backing.begin() + (part + 1) * 4096);
            ASSERT_EQ(keptBy(kernel, whole), keptByTheRule(whole)) << kernel.name;
        }
    }
}

}  // namespace
}  // namespace zelva
