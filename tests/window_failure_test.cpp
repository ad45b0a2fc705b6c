// Every way a run of the window can fail, from the outside: the real program, run once
// unattended in a scratch folder, reports what its error box would say and loses nothing.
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
        zelva::test::runProgram({ZELVA_APP, "--script", script, "--run-once"}, GetParam().options);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find(std::string("zelva: ") + GetParam().boxText + "\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(dir.read(kWorkingCopy), "previous");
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

namespace {

// A working copy the user could not open for writing (see cli_test.cpp): the run goes as nobody.
struct ProtectedCopyRow {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    mode_t copyMode;
    uid_t copyOwner;
};

class WindowProtectedCopyTest : public ::testing::TestWithParam<ProtectedCopyRow> {};

TEST_P(WindowProtectedCopyTest, ShowsAccessDeniedAndKeepsTheWorkingCopy) {
    const auto& row = GetParam();
    if (!zelva::test::runningAsRoot() && (row.folderOwner == 0 || row.copyOwner == 0)) {
        GTEST_SKIP() << "needs root to give files away";
    }
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::string script = dir.write("script.txt", "x pen(1) forward(9)");
    const std::string copy = dir.write(kWorkingCopy, "previous");
    ASSERT_EQ(::chmod(copy.c_str(), row.copyMode), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), row.folderMode), 0);
    if (zelva::test::runningAsRoot()) {
        ASSERT_EQ(::chown(copy.c_str(), row.copyOwner, row.copyOwner), 0);
        ASSERT_EQ(::chown(dir.path().c_str(), row.folderOwner, row.folderOwner), 0);
    }
    const auto result = zelva::test::runProgram({ZELVA_APP, "--script", script, "--run-once"},
                                                {.unprivileged = true});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("zelva: File access denied.\n"), std::string::npos) << result.err;
    EXPECT_EQ(dir.read(kWorkingCopy), "previous");
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, row.copyMode);
}

constexpr uid_t kNobody = 65534;

INSTANTIATE_TEST_SUITE_P(
    Rows, WindowProtectedCopyTest,
    ::testing::Values(ProtectedCopyRow{"ReadOnlyInTheUsersOwnFolder", 0755, kNobody, 0444, kNobody},
                      ProtectedCopyRow{"SomebodyElsesInAStickyFolder", 01777, 0, 0666, 0},
                      // The user may rename over it here, but could not open it for writing.
                      ProtectedCopyRow{"SomebodyElsesInTheUsersStickyFolder", 01777, kNobody, 0666,
                                       0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
