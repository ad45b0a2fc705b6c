// zelva-render from the outside: exit codes, messages, the trace and the picture.
#include <sys/stat.h>

#include <QImage>
#include <gtest/gtest.h>

#include "runner/runner.h"
#include "tests/support/failure_cases.h"
#include "tests/support/folder_contents.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::FailureCase;
using test::render;
using test::RunOptions;
using test::ScratchDir;

TEST(CliTest, DrawsTheScriptIntoThePictureAndLeavesTheWorkingCopyHere) {
    ScratchDir dir;
    dir.write("script.txt", "SQUARE\npen(1) forward(100) right(90) forward(100)\n");
    const auto result = render({"--output", "out.png", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(dir.read(kWorkingCopyName), "pen(1)forward(100)right(90)forward(100)");
    const QImage picture(QString::fromStdString(dir.path("out.png")));
    ASSERT_EQ(picture.size(), QSize(792, 766));
    EXPECT_EQ(picture.pixel(400, 350), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(450, 300), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(450, 350), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(401, 350), qRgb(255, 255, 255));
}

TEST(CliTest, TracePrintsEveryDrawingCallInOrder) {
    ScratchDir dir;
    dir.write("script.txt", "x pen(3) colr(255)0)0) forward(-10)");
    const auto result = render({"--trace", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "setPenWidth 3\nsetPenColor 0xff0000\nmoveTo 400 400\nlineTo 400 410\n");
}

TEST(CliTest, ExamplesRunCleanly) {
    for (const char* example : {"square", "star", "spiral"}) {
        ScratchDir dir;
        const auto result =
            render({"--output", "out.png", std::string(ZELVA_EXAMPLES) + "/" + example + ".txt"},
                   {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 0) << example << ": " << result.err;
        const QImage picture(QString::fromStdString(dir.path("out.png")));
        EXPECT_NE(picture.pixel(400, 400), 0u);
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                inked += picture.pixel(x, y) != qRgb(255, 255, 255);
        }
        EXPECT_GT(inked, 500) << example << " draws something";
    }
}

class CliFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailureTest, PrintsTheMessageExitsOneAndLeavesTheFolderAsItWas) {
    const FailureCase& row = GetParam();
    ScratchDir dir(ScratchDir::Cwd::Keep);
    ScratchDir pictures(ScratchDir::Cwd::Keep);
    ASSERT_EQ(::chmod(pictures.path().c_str(), 0777), 0);  // also for a run as nobody
    const test::FailureRun run = test::prepareFailure(row, dir);
    const std::string before = test::folderContents(dir.path());
    RunOptions options = row.options;
    options.cwd = run.folder;

    const auto result = render({"--output", pictures.path("out.png"), *run.script}, options);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, std::string("zelva-render: ") + row.boxText + "\n");
    EXPECT_EQ(test::folderContents(dir.path()), before);
    // The picture drawn so far (nothing) is still written.
    const QImage picture(QString::fromStdString(pictures.path("out.png")));
    ASSERT_EQ(picture.size(), QSize(792, 766));
    EXPECT_EQ(picture.pixel(400, 400), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Rows, CliFailureTest,
                         ::testing::ValuesIn(test::failureCasesFor(test::frontEnd::kCli)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliTest, UsageErrorsExitTwo) {
    ScratchDir dir;
    dir.write("a.txt", "");
    for (const auto& args :
         std::vector<std::vector<std::string>>{{}, {"a.txt", "a.txt"}, {"--bogus", "a.txt"}}) {
        const auto result = render(args, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 2) << args.size();
        EXPECT_NE(result.err.find("Usage:"), std::string::npos);
    }
    EXPECT_FALSE(dir.exists(kWorkingCopyName));
}

TEST(CliTest, HelpAndVersionExitZero) {
    const auto help = render({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--output"), std::string::npos);
    const auto version = render({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("zelva-render ", 0), 0u);
}

// Loading Qt's graphics libraries costs more than cleaning a large script that draws nothing.
TEST(CliTest, LoadsTheGraphicsLibrariesOnlyForRunsThatDrawOrSave) {
    ScratchDir dir;
    dir.write("up.txt", "x pen(0) forward(10) colr(1x2x3)");
    dir.write("down.txt", "x pen(1) forward(10)");
    const struct {
        std::vector<std::string> args;
        bool loadsGraphics;
    } table[] = {{{"up.txt"}, false},
                 {{"--trace", "up.txt"}, false},
                 {{"down.txt"}, true},
                 {{"--output", "out.png", "up.txt"}, true}};
    for (const auto& row : table) {
        std::vector<std::string> argv{"/usr/bin/env", "LD_DEBUG=libs", ZELVA_RENDER};
        argv.insert(argv.end(), row.args.begin(), row.args.end());
        const auto result = test::runProgram(argv, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 0) << row.args.back();
        EXPECT_EQ(result.err.find("libQt6Gui") != std::string::npos, row.loadsGraphics)
            << row.args.front();
    }
}

TEST(CliTest, UnwritablePictureIsReported) {
    ScratchDir dir;
    dir.write("script.txt", "x");
    const auto result = render({"--output", "nowhere/out.png", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot write the picture to nowhere/out.png"), std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace zelva

namespace zelva {
namespace {

// "Create for writing" empties an existing file, so a working copy that the user could not open
// for writing is refused as that open would be, and keeps its bytes and its mode; the run goes
// as nobody. With protected_regular a sticky folder refuses such an open of somebody else's file.
struct ProtectedCopyCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    mode_t copyMode;
    uid_t copyOwner;
};

class CliProtectedCopyTest : public ::testing::TestWithParam<ProtectedCopyCase> {};

TEST_P(CliProtectedCopyTest, IsAccessDeniedAndKeptAsItWas) {
    const auto& c = GetParam();
    const bool othersOwn = c.folderOwner == 0 || c.copyOwner == 0;
    if (!test::runningAsRoot() && othersOwn) GTEST_SKIP() << "needs root to give files away";
    ScratchDir dir;
    dir.write("script.txt", "x pen(1) forward(10)");
    const std::string copy = dir.write(kWorkingCopyName, "previous");
    ASSERT_EQ(::chmod(copy.c_str(), c.copyMode), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), c.folderMode), 0);
    if (test::runningAsRoot()) {
        ASSERT_EQ(::chown(copy.c_str(), c.copyOwner, c.copyOwner), 0);
        ASSERT_EQ(::chown(dir.path().c_str(), c.folderOwner, c.folderOwner), 0);
    }
    const auto result = render({"script.txt"}, {.cwd = dir.path(), .unprivileged = true});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zelva-render: File access denied.\n");
    EXPECT_EQ(dir.read(kWorkingCopyName), "previous");
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.copyMode);
    EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName);
}

constexpr uid_t kNobody = 65534;

INSTANTIATE_TEST_SUITE_P(
    Rows, CliProtectedCopyTest,
    ::testing::Values(
        ProtectedCopyCase{"ReadOnlyInTheUsersOwnFolder", 0755, kNobody, 0444, kNobody},
        ProtectedCopyCase{"SomebodyElsesInAStickyFolder", 01777, 0, 0666, 0},
        // The user may rename over it here, but could not open it for writing.
        ProtectedCopyCase{"SomebodyElsesInTheUsersStickyFolder", 01777, kNobody, 0666, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelva
