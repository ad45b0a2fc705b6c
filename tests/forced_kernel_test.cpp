// zelva-render held to each kernel level by ZELVA_FORCE_KERNEL: the same output whatever the
// level, and a clear end at start for a level the processor lacks or a word that is no level.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runner/processor/kernel_level.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/slip_scripts.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::ProgramResult;
using test::render;
using test::RunOptions;
using test::ScratchDir;

// The options for a run with ZELVA_FORCE_KERNEL set to `level`, in `folder`.
RunOptions forcing(const std::string& level, const std::string& folder) {
    return {.cwd = folder,
            .lastStep = [level] { return ::setenv("ZELVA_FORCE_KERNEL", level.c_str(), 1) == 0; }};
}

TEST(ForcedKernelTest, EveryLevelTheProcessorHasGivesTheSameOutput) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    // Slips strewn over many blocks of 64 and of the hash's 1024 bytes, with stray UTF-8: the
    // kept bytes, the places of the warnings and the script read again all go through kernels.
    const std::string scripts[] = {std::string(ZELVA_EXAMPLES) + "/spiral.txt",
                                   dir.write("slips.txt", test::slipScript(28, 400))};
    const std::vector<std::string> modes[] = {
        {"--trace"}, {"--explain=json", "--quiet"}, {"--check", "--fix-its"}};
    for (const std::string& script : scripts) {
        for (const auto& mode : modes) {
            std::vector<std::string> args = mode;
            args.push_back(script);
            const ProgramResult best = render(args, {.cwd = dir.path()});
            // Sure to compare something: the trace and the listing are never empty.
            if (mode[0] != "--check") {
                ASSERT_FALSE(best.out.empty()) << script << " " << mode[0];
            }
            for (const KernelLevel level : kKernelLevels) {
                if (level > processorKernelLevel()) break;
                const ProgramResult forced =
                    render(args, forcing(kernelLevelName(level), dir.path()));
                const std::string row = script + " " + mode[0] + " at " + kernelLevelName(level);
                EXPECT_EQ(forced.exitCode, best.exitCode) << row;
                EXPECT_EQ(forced.out, best.out) << row;
                EXPECT_EQ(forced.err, best.err) << row;
            }
        }
    }
}

TEST(ForcedKernelTest, LevelThatCannotBeHadEndsTheProgramAtStart) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::string script = dir.write("s.txt", "x n(1) d(100)");
    std::vector<std::pair<std::string, std::string>> rows = {
        {"neon",
         "zelva-render: ZELVA_FORCE_KERNEL=neon: no such kernel (the kernels are: "
         "scalar, sse2, avx2, avx512)\n"},
        // A line break in the value is shown, not obeyed.
        {"avx2\nx",
         "zelva-render: ZELVA_FORCE_KERNEL=avx2\\nx: no such kernel (the kernels "
         "are: scalar, sse2, avx2, avx512)\n"},
    };
    // A level this processor lacks: testable where there is one.
    if (processorKernelLevel() < KernelLevel::Avx512) {
        std::string has;
        for (const KernelLevel level : kKernelLevels) {
            if (level > processorKernelLevel()) break;
            has += std::string(has.empty() ? "" : ", ") + kernelLevelName(level);
        }
        rows.emplace_back("avx512",
                          "zelva-render: ZELVA_FORCE_KERNEL=avx512: this processor has "
                          "no AVX-512 VBMI2 (it has: " +
                              has + ")\n");
    }
    for (const auto& [level, message] : rows) {
        const ProgramResult result = render({"--trace", script}, forcing(level, dir.path()));
        EXPECT_EQ(result.exitCode, 1) << level;
        EXPECT_EQ(result.err, message) << level;
        EXPECT_EQ(result.out, "") << level;
        EXPECT_FALSE(dir.exists("specialneupravenysoubor13579.txt")) << level;
    }
}

}  // namespace
}  // namespace zelva
