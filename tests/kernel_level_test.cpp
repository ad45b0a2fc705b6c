/*
 * Checks how a kernel level is chosen and then applied. chooseKernelLevel() takes the forced word
 * and the processor's best level, and returns a level or throws KernelChoiceError. kernelsUpTo()
 * then narrows a module's list of kernels to those that the level allows. The best level is passed
 * in as an argument, so the results do not depend on the machine that runs the tests.
 */
#include "runner/processor/kernel_level.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace zelva {
namespace {

TEST(KernelLevelTest, ForcedLevelIsTakenWhenTheProcessorHasIt) {
    struct Row {
        // The empty word forces nothing, and the best level is taken.
        const char* forced;
        KernelLevel best;
        KernelLevel chosen;
    };
    const Row rows[] = {
        {"", KernelLevel::Avx512, KernelLevel::Avx512},
        {"", KernelLevel::Avx2, KernelLevel::Avx2},
        {"", KernelLevel::Scalar, KernelLevel::Scalar},
        {"scalar", KernelLevel::Avx512, KernelLevel::Scalar},
        {"sse2", KernelLevel::Avx2, KernelLevel::Sse2},
        {"avx2", KernelLevel::Avx2, KernelLevel::Avx2},
        {"avx512", KernelLevel::Avx512, KernelLevel::Avx512},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(chooseKernelLevel(row.forced, row.best), row.chosen)
            << row.forced << " on " << kernelLevelName(row.best);
    }
}

TEST(KernelLevelTest, LevelTheProcessorLacksOrAWordThatIsNoLevelIsRefused) {
    struct Row {
        const char* forced;
        KernelLevel best;
        // Tells a known level that the processor lacks from a word that names no level. The first
        // message lists the levels up to `best`, the second lists all four.
        KernelChoiceError::Code code;
        const char* message;
    };
    using Code = KernelChoiceError::Code;
    const Row rows[] = {
        {"avx512", KernelLevel::Avx2, Code::LevelMissing,
         "ZELVA_FORCE_KERNEL=avx512: this processor has no AVX-512 VBMI2 (it has: scalar, sse2, "
         "avx2)"},
        {"avx2", KernelLevel::Sse2, Code::LevelMissing,
         "ZELVA_FORCE_KERNEL=avx2: this processor has no AVX2 (it has: scalar, sse2)"},
        {"sse2", KernelLevel::Scalar, Code::LevelMissing,
         "ZELVA_FORCE_KERNEL=sse2: this processor has no SSE2 (it has: scalar)"},
        {"neon", KernelLevel::Avx512, Code::UnknownLevel,
         "ZELVA_FORCE_KERNEL=neon: no such kernel (the kernels are: scalar, sse2, avx2, avx512)"},
        // Names are taken as written: no case folding, no spaces trimmed.
        {"AVX2", KernelLevel::Avx2, Code::UnknownLevel,
         "ZELVA_FORCE_KERNEL=AVX2: no such kernel (the kernels are: scalar, sse2, avx2, avx512)"},
        {" sse2", KernelLevel::Avx2, Code::UnknownLevel,
         "ZELVA_FORCE_KERNEL= sse2: no such kernel (the kernels are: scalar, sse2, avx2, avx512)"},
    };
    for (const Row& row : rows) {
        try {
            chooseKernelLevel(row.forced, row.best);
            // Reached only when nothing was thrown; without it a refused word that got accepted
            // would pass unnoticed.
            ADD_FAILURE() << row.forced << " was taken";
        } catch (const KernelChoiceError& error) {
            EXPECT_EQ(error.code(), row.code) << row.forced;
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

// Each module has kernels at some levels only: it takes its best at or below the one chosen.
TEST(KernelLevelTest, ModuleTakesItsBestKernelAtOrBelowTheLevel) {
    struct Kernel {
        KernelLevel level;
    };
    // Ordered from best to scalar, so the first usable entry is the best one. There is no Avx512
    // entry, so that level has to fall back to Avx2.
    constexpr std::array<Kernel, 3> kernels = {
        {{KernelLevel::Avx2}, {KernelLevel::Sse2}, {KernelLevel::Scalar}}};
    const std::pair<KernelLevel, KernelLevel> rows[] = {
        {KernelLevel::Avx512, KernelLevel::Avx2},
        {KernelLevel::Avx2, KernelLevel::Avx2},
        {KernelLevel::Sse2, KernelLevel::Sse2},
        {KernelLevel::Scalar, KernelLevel::Scalar},
    };
    for (const auto& [level, taken] : rows) {
        const auto usable = kernelsUpTo(std::span<const Kernel>(kernels), level);
        EXPECT_EQ(usable.front().level, taken) << kernelLevelName(level);
        // Scalar stays in the list at every level, so a module is never left without a kernel.
        EXPECT_EQ(usable.back().level, KernelLevel::Scalar) << kernelLevelName(level);
    }
}

}  // namespace
}  // namespace zelva
