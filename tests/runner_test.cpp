#include "runner/run/runner.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "runner/files/char_reader.h"
#include "runner/files/io_error.h"
#include "tests/support/failure_cases.h"
#include "tests/support/folder_contents.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/recording_surface.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::FailureCase;
using test::FailureRun;
using test::openDescriptors;
using test::RecordingSurface;
using test::ScratchDir;

int codeOfRun(Runner& runner, const std::string& script, DrawingSurface& surface) {
    try {
        runner.run(script, surface);
    } catch (const IoError& error) {
        return error.code();
    }
    return 0;
}

const std::string kSquare = "x pen(1) forward(10) right(90) forward(10)";
const std::string kSquareCalls =
    "setPenWidth 1; moveTo 400 400; lineTo 400 390; moveTo 400 390; lineTo 410 390";

TEST(RunnerTest, RunCleansTheScriptIntoTheWorkingCopyAndDrawsIt) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", kSquare);
    Runner runner;
    RecordingSurface surface;
    runner.run(script, surface);
    EXPECT_EQ(surface.joined(), kSquareCalls);
    EXPECT_EQ(dir.read(kWorkingCopyName), "xpen(1)forward(10)right(90)forward(10)");
    EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName);
}

TEST(RunnerTest, EachRunReadsTheScriptAgainFromDisk) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", kSquare);
    Runner runner;
    RecordingSurface surface;
    runner.run(script, surface);
    dir.write("script.txt", "x pen(2) forward(1)");
    surface.clear();
    runner.run(script, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 2; moveTo 400 400; lineTo 400 399");
}

TEST(RunnerTest, NoScriptChosenYetIsCode102) {
    ScratchDir dir;
    Runner runner;
    RecordingSurface surface;
    EXPECT_EQ(codeOfRun(runner, "", surface), 102);
    EXPECT_EQ(dir.listing(), "") << "nothing made";
}

// Heading 81240 puts x at -4.5 with the x87's cosine, a tie that goes to -4; the C library's
// cosl gives a hair less and the line ends a pixel further left.
TEST(RunnerTest, FarHeadingsLandWhereTheX87PutsThem) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", "X pen(1) left(81150) forward(9)");
    Runner runner;
    RecordingSurface surface;
    runner.run(script, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 1; moveTo 400 400; lineTo 396 408");
}

TEST(RunnerTest, EachRunStartsFromTheResetTurtle) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", kSquare);
    Runner runner;
    RecordingSurface surface;
    runner.run(script, surface);
    runner.run(script, surface);
    EXPECT_EQ(surface.joined(), kSquareCalls + "; " + kSquareCalls);
}

// What a failing run returns from its process when the code alone does not tell: exit statuses
// end at 255, and the checks of the runner's state come back the same way from a child.
constexpr int kCodeAbove255 = 255;
constexpr int kTurtleNotResetOrDrew = 254;

bool isReset(const TurtleState& turtle) {
    const TurtleState reset;
    return turtle.heading == reset.heading && turtle.posX == reset.posX &&
           turtle.posY == reset.posY && turtle.penWidth == reset.penWidth;
}

// The failing run, after a run of the square in `squareFolder` that moved the turtle (but not
// before a cancelled choice: after a run, cancelling repeats its script). Returns the code.
int codeOfFailingRun(const FailureRun& failing, const std::string& squareFolder) {
    Runner runner;
    RecordingSurface surface;
    if (failing.script) {
        test::CurrentFolder inSquareFolder(squareFolder);
        runner.run("square.txt", surface);
        surface.clear();
    }
    test::CurrentFolder inRunFolder(failing.folder);
    const int code = codeOfRun(runner, failing.script.value_or(""), surface);
    if (!isReset(runner.turtle()) || !surface.calls().empty()) return kTurtleNotResetOrDrew;
    return code > 255 ? kCodeAbove255 : code;
}

class RunnerFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Rows that need dropped rights or a file size limit run in a child process.
TEST_P(RunnerFailureTest, ThrowsTheCodeStartsAfreshAndLeavesTheFolderAsItWas) {
    const FailureCase& row = GetParam();
    ScratchDir dir(ScratchDir::Cwd::Keep);
    ScratchDir squareFolder(ScratchDir::Cwd::Keep);
    ASSERT_EQ(::chmod(squareFolder.path().c_str(), 0777), 0);  // also for a run as nobody
    squareFolder.write("square.txt", kSquare);
    const FailureRun run = test::prepareFailure(row, dir);
    const std::string before = test::folderContents(dir.path());

    const auto failingRun = [&] { return codeOfFailingRun(run, squareFolder.path()); };
    const int code =
        row.needsOwnProcess() ? test::runInChild(failingRun, row.options) : failingRun();

    EXPECT_EQ(code, row.code) << kTurtleNotResetOrDrew << ": the turtle was not reset or drew";
    EXPECT_EQ(test::folderContents(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, RunnerFailureTest,
                         ::testing::ValuesIn(test::failureCasesFor(test::frontEnd::kRunner)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerTest, FailingRunsCloseWhatTheyOpened) {
    ScratchDir dir;
    dir.write(kWorkingCopyName, "x");
    const std::string self = dir.path(kWorkingCopyName);
    const std::string missing = dir.path("missing.txt");
    Runner runner;
    RecordingSurface surface;
    const int before = openDescriptors();
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(codeOfRun(runner, i % 2 ? self : missing, surface), i % 2 ? 32 : 2);
    }
    EXPECT_EQ(openDescriptors(), before);
    // And the file is free again: a run from another script replaces it.
    const std::string script = dir.write("script.txt", "xd(1)");
    runner.run(script, surface);
    EXPECT_EQ(dir.read(kWorkingCopyName), "xd(1)");
}

}  // namespace
}  // namespace zelva
