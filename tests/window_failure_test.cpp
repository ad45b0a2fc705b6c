// Every way a run of the window can fail, from the outside: the real program, run once
// unattended in a scratch folder, reports what its error box would say and loses nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using zelva::test::RunOptions;
using zelva::test::ScratchDir;

const char kWorkingCopy[] = "specialneupravenysoubor13579.txt";

struct FailureRow {
    const char* name;
    // Sets up the folder and returns the script to choose.
    std::function<std::string(const ScratchDir&)> prepare;
    RunOptions options;
    const char* boxText;
};

class WindowFailureTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(WindowFailureTest, ShowsTheMessageAndKeepsThePreviousWorkingCopy) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    dir.write(kWorkingCopy, "previous");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);  // nobody may write here unless a row says not
    const std::string script = GetParam().prepare(dir);
    const auto result =
        zelva::test::runProgram({ZELVA_APP, "--run-once", "--", script}, GetParam().options);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find(std::string("zelva: ") + GetParam().boxText + "\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(dir.read(kWorkingCopy), "previous");
}

// A file size limit from a caller that left SIGXFSZ fatal: the program still reports the full
// disk instead of being killed by the signal.
TEST(WindowFailure, FileSizeLimitIsADiskFullNotADeath) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::string script = dir.write("big.txt", std::string(300'000, 'x'));
    const int exitCode = zelva::test::runInChild(
        [&] {
            ::signal(SIGXFSZ, SIG_DFL);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execl(ZELVA_APP, ZELVA_APP, "--run-once", script.c_str(), nullptr);
            return 127;
        },
        {.cwd = dir.path(), .fileSizeLimitBytes = 100'000});
    EXPECT_EQ(exitCode, 1);
}

std::string inFolder(const ScratchDir& dir, const std::string& name) { return dir.path(name); }

INSTANTIATE_TEST_SUITE_P(
    Rows, WindowFailureTest,
    ::testing::Values(
        FailureRow{"MissingFile",
                   [](const ScratchDir& d) { return inFolder(d, "missing.txt"); },
                   {},
                   "File not found."},
        FailureRow{"MissingFolder",
                   [](const ScratchDir& d) { return inFolder(d, "gone/missing.txt"); },
                   {},
                   "Invalid filename."},
        FailureRow{"NoReadAccess",
                   [](const ScratchDir& d) {
                       const std::string script = d.write("secret.txt", "x pen(1) forward(9)");
                       ::chmod(script.c_str(), 0);
                       return script;
                   },
                   {.unprivileged = true},
                   "File access denied."},
        FailureRow{"WorkingCopyNotCreatable",
                   [](const ScratchDir& d) {
                       const std::string script = d.write("script.txt", "x pen(1) forward(9)");
                       ::chmod(d.path().c_str(), 0555);
                       return script;
                   },
                   {.unprivileged = true},
                   "File access denied."},
        FailureRow{"WorkingCopyAsScript",
                   [](const ScratchDir& d) { return inFolder(d, kWorkingCopy); },
                   {},
                   "I/O error 32."},
        FailureRow{
            "DiskFull",
            [](const ScratchDir& d) { return d.write("big.txt", std::string(300'000, 'x')); },
            {.fileSizeLimitBytes = 100'000},
            "Disk full."},
        FailureRow{"Folder",
                   [](const ScratchDir& d) {
                       ::mkdir(d.path("folder").c_str(), 0755);
                       return inFolder(d, "folder");
                   },
                   {},
                   "File access denied."},
        FailureRow{"Fifo",
                   [](const ScratchDir& d) {
                       ::mkfifo(d.path("fifo").c_str(), 0644);
                       return inFolder(d, "fifo");
                   },
                   {},
                   "File access denied."},
        FailureRow{"Device",
                   [](const ScratchDir&) { return std::string("/dev/zero"); },
                   {},
                   "File access denied."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
