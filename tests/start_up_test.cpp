// What the programs load as they start, from the dynamic loader's own report (LD_DEBUG=libs):
// the window needs none of Qt's SVG support, and the loader looks for libraries only where
// they can be, never in folders that do not exist nor under the current folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using zelva::test::ScratchDir;

// Runs a program as the loader reports it, in `folder`; the report is on standard error.
zelva::test::ProgramResult runReported(const std::vector<std::string>& given,
                                       const std::string& folder) {
    std::vector<std::string> argv{"/usr/bin/env", "LD_DEBUG=libs"};
    argv.insert(argv.end(), given.begin(), given.end());
    return zelva::test::runProgram(argv, {.cwd = folder});
}

// The files the report says the loader tried, in order.
std::vector<std::string> triedFiles(const std::string& report) {
    const std::string marker = "trying file=";
    std::vector<std::string> tries;
    std::size_t from = 0;
    while ((from = report.find(marker, from)) != std::string::npos) {
        from += marker.size();
        tries.push_back(report.substr(from, report.find('\n', from) - from));
    }
    return tries;
}

// The window on its first run: its icon is drawn without Qt's SVG module or plugins.
TEST(StartUp, TheWindowLoadsNoSvgSupport) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    dir.write("script.txt", "x n(1) d(100)");

    const auto result = runReported({ZELVA_APP, "--run-once", "script.txt"}, dir.path());

    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const std::string& file : triedFiles(result.err)) {
        EXPECT_EQ(file.find("libQt6Svg"), std::string::npos) << file;
        EXPECT_EQ(file.find("libqsvg"), std::string::npos) << file;
    }
    // Sure to be in the report: what it shows is not empty by mistake.
    EXPECT_NE(result.err.find("libQt6Widgets"), std::string::npos) << result.err;
}

TEST(StartUp, LibrariesAreLookedForOnlyInFoldersThatExist) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    dir.write("script.txt", "x n(1) d(100)");
    const std::vector<std::string> runs[] = {
        {ZELVA_APP, "--version"},
        {ZELVA_APP, "--run-once", "script.txt"},
        {ZELVA_RENDER, "--output", "out.png", "script.txt"},
    };
    for (const auto& run : runs) {
        const auto result = runReported(run, dir.path());
        ASSERT_EQ(result.exitCode, 0) << run[1] << ": " << result.err;
        const auto tries = triedFiles(result.err);
        EXPECT_FALSE(tries.empty()) << run[1];
        for (const std::filesystem::path file : tries) {
            EXPECT_TRUE(file.is_absolute()) << run[1] << ": " << file;
            EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()))
                << run[1] << ": " << file;
        }
    }
}

}  // namespace
