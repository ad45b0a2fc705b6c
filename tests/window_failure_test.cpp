// Every way a run of the window can fail, from the outside: the real program, run once
// unattended in a scratch folder, reports what its error box would say and changes nothing on
// disk. Here also the rows that need dropped rights or a file size limit, which the window's
// own test in process cannot have.
#include <gtest/gtest.h>

#include "tests/support/failure_cases.h"
#include "tests/support/folder_contents.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using zelva::test::FailureCase;
using zelva::test::ScratchDir;

class WindowFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WindowFailureTest, ShowsTheMessageAndLeavesTheFolderAsItWas) {
    const FailureCase& row = GetParam();
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const zelva::test::FailureRun run = zelva::test::prepareFailure(row, dir);
    const std::string before = zelva::test::folderContents(dir.path());
    zelva::test::RunOptions options = row.options;
    options.cwd = run.folder;

    const auto result =
        zelva::test::runProgram({ZELVA_APP, "--script", *run.script, "--run-once"}, options);

    EXPECT_EQ(result.exitCode, 1) << result.err;
    // Qt may warn first (that XDG_RUNTIME_DIR is not set, say).
    EXPECT_NE(result.err.find(std::string("zelva: ") + row.boxText + "\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(zelva::test::folderContents(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WindowFailureTest,
    ::testing::ValuesIn(zelva::test::failureCasesFor(zelva::test::frontEnd::kWindowProgram)),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
