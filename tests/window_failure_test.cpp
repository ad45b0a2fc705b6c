// Every way a run of the window can fail, from the outside: the real program, run once
// unattended in a scratch folder, reports what its error box would say and changes nothing on
// disk. Here also the rows that need dropped rights or a file size limit, which the window's
// own test in process cannot have.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "runner/files/working_copy.h"
#include "tests/support/failure_cases.h"
#include "tests/support/folder_contents.h"
#include "tests/support/protected_copies.h"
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

// `zelva s.txt` started in a folder that is gone: a message and exit status 1, no abort.
TEST(WindowFailure, ARelativeScriptInADeletedFolderIsNotFound) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::string gone = dir.path("gone");
    ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
    const auto result = zelva::test::runProgram(
        {ZELVA_APP, "--run-once", "s.txt"},
        {.lastStep = [&] { return ::chdir(gone.c_str()) == 0 && ::rmdir(gone.c_str()) == 0; }});
    const std::string printed = result.out + result.err;
    EXPECT_EQ(result.exitCode, 1) << printed;
    EXPECT_NE(printed.find("zelva: File not found.\n"), std::string::npos) << printed;
}

// The window's toolkit starts threads and waits for ever for one the system refused: the
// program says so and ends instead. Here the refusal comes from a limit on processes.
TEST(WindowFailure, NoThreadToStartIsAMessageNotAHang) {
    if (!zelva::test::runningAsRoot()) GTEST_SKIP() << "needs root to run as nobody";
    ScratchDir dir(ScratchDir::Cwd::Keep);
    ::chmod(dir.path().c_str(), 0777);
    const std::string script = dir.write("s.txt", "x n(1) d(100)");
    const auto result = zelva::test::runProgram(
        {ZELVA_APP, "--run-once", script},
        {.cwd = dir.path(), .unprivileged = true, .lastStep = [] {
             // The leak checker at exit starts a thread of its own, which would fail too.
             if (const char* asan = std::getenv("ASAN_OPTIONS")) {
                 ::setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
             }
             // This process is the only one nobody may have.
             const rlimit oneProcess{1, 1};
             return ::setrlimit(RLIMIT_NPROC, &oneProcess) == 0;
         }});
    const std::string printed = result.out + result.err;
    EXPECT_EQ(result.exitCode, 1) << printed;
    EXPECT_NE(printed.find("zelva: cannot start a thread: "), std::string::npos) << printed;
}

// The kernel level asked for in ZELVA_FORCE_KERNEL is taken, or refused before any window.
TEST(WindowFailure, KernelLevelThatCannotBeHadEndsTheProgramAtStart) {
    struct Row {
        const char* level;
        int exitCode;
        const char* err;  // the whole of standard error, for a failure
    };
    const Row rows[] = {
        {"scalar", 0, nullptr},
        {"neon", 1,
         "zelva: ZELVA_FORCE_KERNEL=neon: no such kernel (the kernels are: scalar, sse2, avx2, "
         "avx512)\n"},
    };
    for (const Row& row : rows) {
        ScratchDir dir(ScratchDir::Cwd::Keep);
        const std::string script = dir.write("s.txt", "x n(1) d(100)");
        const auto result = zelva::test::runProgram(
            {ZELVA_APP, "--run-once", script},
            {.cwd = dir.path(),
             .lastStep = [&row] { return ::setenv("ZELVA_FORCE_KERNEL", row.level, 1) == 0; }});
        EXPECT_EQ(result.exitCode, row.exitCode) << row.level;
        // A run that went well may hear from Qt on standard error, never about the kernels.
        if (row.exitCode == 0) {
            EXPECT_EQ(result.err.find("ZELVA_FORCE_KERNEL"), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(result.err, row.err) << row.level;
        }
        EXPECT_EQ(dir.exists("specialneupravenysoubor13579.txt"), row.exitCode == 0) << row.level;
    }
}

}  // namespace

namespace {

// A working copy the user could not open for writing (see tests/support/protected_copies.h).
class WindowProtectedCopyTest : public ::testing::TestWithParam<zelva::test::ProtectedCopyCase> {};

TEST_P(WindowProtectedCopyTest, ShowsAccessDeniedAndKeepsTheWorkingCopy) {
    const auto& row = GetParam();
    if (!zelva::test::runningAsRoot() && row.needsRoot()) {
        GTEST_SKIP() << "needs root to give files away";
    }
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::string script = dir.write("script.txt", "x pen(1) forward(9)");
    const std::string copy = zelva::test::prepareProtectedCopy(row, dir);
    const auto result = zelva::test::runProgram({ZELVA_APP, "--script", script, "--run-once"},
                                                {.unprivileged = true});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("zelva: File access denied.\n"), std::string::npos) << result.err;
    EXPECT_EQ(dir.read(zelva::kWorkingCopyName), "previous");
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, row.copyMode);
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowProtectedCopyTest,
                         ::testing::ValuesIn(zelva::test::kProtectedCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file size limit from a caller that left SIGXFSZ fatal: the program still reports the full
// disk instead of being killed by the signal.
TEST(WindowFailure, FileSizeLimitIsADiskFullNotADeath) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::string script = dir.write("big.txt", std::string(300'000, 'x'));
    const auto result = zelva::test::runProgram(
        {ZELVA_APP, "--run-once", script},
        {.cwd = dir.path(), .fileSizeLimitBytes = 100'000, .defaultFileSizeSignal = true});
    EXPECT_EQ(result.exitCode, 1);
}

}  // namespace
