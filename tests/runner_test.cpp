#include "runner/runner.h"

#include <dirent.h>

#include <gtest/gtest.h>

#include "runner/char_reader.h"
#include "runner/io_error.h"
#include "tests/support/recording_surface.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::RecordingSurface;
using test::ScratchDir;

// A chooser that confirms the names given, one per run; an empty name stands for cancel.
class ScriptedChooser {
public:
    explicit ScriptedChooser(std::vector<std::string> answers) : answers_(std::move(answers)) {}
    Runner::ScriptChooser operator()() {
        return [this](const std::string& lastName) -> std::optional<std::string> {
            offered_.push_back(lastName);
            const std::string answer = answers_.at(next_++);
            if (answer.empty()) return std::nullopt;
            return answer;
        };
    }
    const std::vector<std::string>& offered() const { return offered_; }

private:
    std::vector<std::string> answers_;
    std::vector<std::string> offered_;
    std::size_t next_ = 0;
};

int codeOfRun(Runner& runner, const Runner::ScriptChooser& chooser, DrawingSurface& surface) {
    try {
        runner.run(chooser, surface);
    } catch (const IoError& error) {
        return error.code();
    }
    return 0;
}

int openDescriptors() {
    int count = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    while (::readdir(fds)) ++count;
    ::closedir(fds);
    return count;
}

const std::string kSquare = "x pen(1) forward(10) right(90) forward(10)";
const std::string kSquareCalls =
    "setPenWidth 1; moveTo 400 400; lineTo 400 390; moveTo 400 390; lineTo 410 390";

TEST(RunnerTest, RunCleansTheScriptIntoTheWorkingCopyAndDrawsIt) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", kSquare);
    Runner runner;
    RecordingSurface surface;
    runner.run([&](const std::string&) { return script; }, surface);
    EXPECT_EQ(surface.joined(), kSquareCalls);
    EXPECT_EQ(dir.read(kWorkingCopyName), "xpen(1)forward(10)right(90)forward(10)");
    EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName);
}

TEST(RunnerTest, FirstRunCancelledIsError102AndWritesNothing) {
    ScratchDir dir;
    Runner runner;
    RecordingSurface surface;
    ScriptedChooser chooser({""});
    EXPECT_EQ(codeOfRun(runner, chooser(), surface), 102);
    EXPECT_EQ(chooser.offered(), std::vector<std::string>{""});
    EXPECT_EQ(dir.listing(), "");
}

TEST(RunnerTest, CancelRepeatsTheLastScriptReadAgainFromDisk) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", kSquare);
    Runner runner;
    RecordingSurface surface;
    ScriptedChooser chooser({script, ""});
    runner.run(chooser(), surface);
    dir.write("script.txt", "x pen(2) forward(1)");
    surface.clear();
    runner.run(chooser(), surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 2; moveTo 400 400; lineTo 400 399");
    EXPECT_EQ(chooser.offered(), (std::vector<std::string>{"", script}));
}

// Heading 81240 puts x at -4.5 with the x87's cosine, a tie that goes to -4; the C library's
// cosl gives a hair less and the line ends a pixel further left.
TEST(RunnerTest, FarHeadingsLandWhereTheX87PutsThem) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", "X pen(1) left(81150) forward(9)");
    Runner runner;
    RecordingSurface surface;
    runner.run([&](const std::string&) { return script; }, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 1; moveTo 400 400; lineTo 396 408");
}

TEST(RunnerTest, EachRunStartsFromTheResetTurtle) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", kSquare);
    Runner runner;
    RecordingSurface surface;
    runner.run([&](const std::string&) { return script; }, surface);
    runner.run([&](const std::string&) { return std::nullopt; }, surface);
    EXPECT_EQ(surface.joined(), kSquareCalls + "; " + kSquareCalls);
}

TEST(RunnerTest, FailuresLeaveThePreviousWorkingCopyAndTheTurtleAsTheyWere) {
    ScratchDir dir;
    const std::string script = dir.write("script.txt", kSquare);
    Runner runner;
    RecordingSurface surface;
    runner.run([&](const std::string&) { return script; }, surface);
    const TurtleState before = runner.turtle();

    const struct {
        std::string name;
        int code;
    } table[] = {
        {dir.path("missing.txt"), 2}, {dir.path("gone/missing.txt"), 3}, {dir.path(""), 5}};
    for (const auto& row : table) {
        EXPECT_EQ(codeOfRun(
                      runner, [&](const std::string&) { return row.name; }, surface),
                  row.code);
        EXPECT_EQ(dir.read(kWorkingCopyName), "xpen(1)forward(10)right(90)forward(10)");
        EXPECT_EQ(runner.turtle().heading, 90) << "reset at the start of the run";
        EXPECT_EQ(runner.turtle().penWidth, 0);
    }
    EXPECT_EQ(before.heading, 0);
}

TEST(RunnerTest, TheWorkingCopyAsItsOwnScriptIsError32AndKeepsItsContents) {
    ScratchDir dir;
    dir.write(kWorkingCopyName, "x pen(1) forward(5)");
    Runner runner;
    RecordingSurface surface;
    const std::string self = dir.path(kWorkingCopyName);
    EXPECT_EQ(codeOfRun(
                  runner, [&](const std::string&) { return self; }, surface),
              32);
    EXPECT_EQ(dir.read(kWorkingCopyName), "x pen(1) forward(5)");
    EXPECT_EQ(dir.listing(), kWorkingCopyName);
    EXPECT_TRUE(surface.calls().empty());
}

TEST(RunnerTest, FailingRunsCloseWhatTheyOpened) {
    ScratchDir dir;
    dir.write(kWorkingCopyName, "x");
    const std::string self = dir.path(kWorkingCopyName);
    const std::string missing = dir.path("missing.txt");
    Runner runner;
    RecordingSurface surface;
    const int before = openDescriptors();
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(codeOfRun(
                      runner, [&](const std::string&) { return i % 2 ? self : missing; }, surface),
                  i % 2 ? 32 : 2);
    }
    EXPECT_EQ(openDescriptors(), before);
    // And the file is free again: a run from another script replaces it.
    const std::string script = dir.write("script.txt", "xd(1)");
    runner.run([&](const std::string&) { return script; }, surface);
    EXPECT_EQ(dir.read(kWorkingCopyName), "xd(1)");
}

}  // namespace
}  // namespace zelva
