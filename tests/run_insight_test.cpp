// What the window learns of a run after it (gatherInsight): the warnings the run found, placed,
// then the commands, explained from the working copy the run interpreted, held open since, and
// placed in the script it read. They must read exactly as the Explainer reads the script as
// written; nothing is explained of a script changed since, and never another run's copy.
#include "app/insight/run_insight.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/drawing/drawing_surface.h"
#include "runner/files/run_progress.h"
#include "runner/run/runner.h"
#include "tests/support/memory_source.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/slip_scripts.h"

namespace zelva {
namespace {

using test::ScratchDir;

std::string described(const Warning& warning) {
    return std::to_string(warning.place.line) + ":" + std::to_string(warning.place.column) + " " +
           warning.text + "\n";
}

std::string described(const ExplainedCommand& command) {
    std::string out = "#" + std::to_string(command.index) + " " +
                      std::to_string(static_cast<int>(command.command)) + " at " +
                      std::to_string(command.trigger.line) + ":" +
                      std::to_string(command.trigger.column) + "+" +
                      std::to_string(command.trigger.offset) + " [" + command.bytes + "] " +
                      std::to_string(command.length) + (command.bytesCut ? " cut" : "");
    for (int i = 0; i < command.numberCount; ++i)
        out += " " + std::to_string(command.numbers[static_cast<std::size_t>(i)]);
    const TurtleState& after = command.after;
    out += " -> " + std::to_string(after.posX) + "," + std::to_string(after.posY) + " " +
           std::to_string(after.heading) + " " + std::to_string(after.penWidth);
    if (command.color) out += " colour " + std::to_string(*command.color);
    if (command.line) {
        const DrawnLine& line = *command.line;
        out += " line " + std::to_string(line.fromX) + "," + std::to_string(line.fromY) + " " +
               std::to_string(line.toX) + "," + std::to_string(line.toY);
    }
    out += "\n";
    for (const Warning& warning : command.warnings) out += "  " + described(warning);
    return out;
}

struct Told {
    std::string commands;
    std::uint64_t commandCount = 0;
    std::string warnings;
    std::uint64_t warningCount = 0;
};

Told toldBy(const RunInsight& insight) {
    Told told{{}, insight.commandCount, {}, insight.warningCount};
    for (const ExplainedCommand& command : insight.listed) told.commands += described(command);
    for (const Warning& warning : insight.warnings) told.warnings += described(warning);
    return told;
}

// The script as the Explainer reads it as written.
Told explainedAsWritten(const std::string& bytes) {
    MemorySource source(bytes);
    Explainer explainer(source);
    NullSurface nowhere;
    InsightCollector collector(QSize(792, 766));
    ExplainedCommand command;
    while (explainer.next(command, nowhere)) collector.add(command);
    return toldBy(*collector.finish(explainer.finish(nowhere)));
}

// A run of `name` as the window makes one, keeping what it needs to explain itself after.
std::unique_ptr<WarningRun> runAsTheWindowDoes(const std::string& name) {
    auto kept = std::make_unique<WarningRun>(RunInsight::kMostWarningsKept);
    kept->keepWorkingCopy();
    NullSurface nowhere;
    Runner().run(name, nowhere, nullptr, kept.get());
    return kept;
}

std::vector<std::shared_ptr<RunInsight>> gathered(WarningRun& kept, InsightScope scope) {
    std::vector<std::shared_ptr<RunInsight>> parts;
    const std::atomic<bool> stop{false};
    gatherInsight(kept, scope, QSize(792, 766), stop,
                  [&](std::shared_ptr<RunInsight> part) { parts.push_back(std::move(part)); });
    return parts;
}

void expectSameTelling(const Told& told, const Told& expected) {
    EXPECT_EQ(told.commands, expected.commands);
    EXPECT_EQ(told.commandCount, expected.commandCount);
    EXPECT_EQ(told.warnings, expected.warnings);
    EXPECT_EQ(told.warningCount, expected.warningCount);
}

std::vector<std::string> scriptsToExplain() {
    std::vector<std::string> scripts = {"", "x", "xn(3) d(100) hz(90) d(50)",
                                        "xN(3) D(100) n(2) d(1\xc3\xa9"
                                        "0) czzzz300)0)",
                                        "xn(3)\n" + std::string(300000, ' ') + "d(5)"};
    for (const std::uint32_t seed : {1u, 2u, 3u}) scripts.push_back(test::slipScript(seed, 4000));
    return scripts;
}

TEST(RunInsightTest, TellsWhatTheExplainerReadsInTheScriptAsWritten) {
    ScratchDir dir;
    for (const std::string& bytes : scriptsToExplain()) {
        SCOPED_TRACE(bytes.substr(0, 40));
        auto kept = runAsTheWindowDoes(dir.write("script.txt", bytes));
        const auto parts = gathered(*kept, InsightScope::Everything);
        ASSERT_EQ(parts.size(), 2u);
        // First the warnings the run found, placed; then everything.
        EXPECT_FALSE(parts[0]->complete);
        EXPECT_TRUE(parts[1]->complete);
        const Told expected = explainedAsWritten(bytes);
        const Told warned = toldBy(*parts[0]);
        EXPECT_EQ(warned.warnings, expected.warnings);
        EXPECT_EQ(warned.warningCount, expected.warningCount);
        expectSameTelling(toldBy(*parts[1]), expected);
        EXPECT_NE(parts[1]->lines, nullptr);
    }
}

TEST(RunInsightTest, AnUnattendedRunGetsItsWarningsAlone) {
    ScratchDir dir;
    const std::string bytes = test::slipScript(7, 2000);
    auto kept = std::make_unique<WarningRun>(RunInsight::kMostWarningsKept);
    NullSurface nowhere;
    Runner().run(dir.write("script.txt", bytes), nowhere, nullptr, kept.get());
    const auto parts = gathered(*kept, InsightScope::WarningsOnly);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0]->complete);
    EXPECT_TRUE(parts[0]->listed.empty());
    const Told expected = explainedAsWritten(bytes);
    EXPECT_EQ(toldBy(*parts[0]).warnings, expected.warnings);
}

// Saved in place between the run and its explanation: the places would be those of other bytes.
TEST(RunInsightTest, AScriptChangedSinceTheRunIsNotExplained) {
    ScratchDir dir;
    const std::string name = dir.write("script.txt", "xn(3) d(100)");
    auto kept = runAsTheWindowDoes(name);
    dir.write("script.txt", "xn(3) d(100) hz(90) d(50)");
    const auto parts = gathered(*kept, InsightScope::Everything);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->missing, RunInsight::Missing::ScriptChanged);
    EXPECT_TRUE(parts[0]->complete);
}

// Saved in place while its commands are explained (here as the warnings are handed over): the
// script read again ends before the run's commands do, inside a command, a character or a later
// span, and nothing is explained of it.
TEST(RunInsightTest, AScriptCutShortWhileItIsExplainedIsNotExplained) {
    const std::string acute =
        "xN(3) D(100) n(2) d(1\xc3\xa9"
        "0) czzzz300)0)";
    const std::string wide = "xn(3)\n" + std::string(300000, ' ') + "d(5)";
    const struct {
        std::string ran;
        std::size_t cutTo;
    } table[] = {{"xn(3) d(100) hz(90) d(50)", 0},
                 {"xn(3) d(100) hz(90) d(50)", 9},
                 {acute, acute.find('\xc3') + 1},
                 {wide, 270000}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.cutTo);
        ScratchDir dir;
        auto kept = runAsTheWindowDoes(dir.write("script.txt", row.ran));
        std::vector<std::shared_ptr<RunInsight>> parts;
        const std::atomic<bool> stop{false};
        gatherInsight(*kept, InsightScope::Everything, QSize(792, 766), stop,
                      [&](std::shared_ptr<RunInsight> part) {
                          if (parts.empty()) dir.write("script.txt", row.ran.substr(0, row.cutTo));
                          parts.push_back(std::move(part));
                      });
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[1]->missing, RunInsight::Missing::ScriptChanged);
        EXPECT_TRUE(parts[1]->complete);
    }
}

// Rewritten in place while it is explained, to the same size and with its times given back:
// only its bytes tell, and they do.
TEST(RunInsightTest, AScriptRewrittenInPlaceWithItsTimesKeptIsNotExplained) {
    ScratchDir dir;
    const std::string name = dir.write("script.txt", "xn(3) d(100) hz(90) d(50)");
    auto kept = runAsTheWindowDoes(name);
    struct stat ran {};
    ASSERT_EQ(::stat(name.c_str(), &ran), 0);
    std::vector<std::shared_ptr<RunInsight>> parts;
    const std::atomic<bool> stop{false};
    gatherInsight(*kept, InsightScope::Everything, QSize(792, 766), stop,
                  [&](std::shared_ptr<RunInsight> part) {
                      if (parts.empty()) {
                          const std::string other = "xn(3) d(100) hz(90) d(70)";
                          const int fd = ::open(name.c_str(), O_WRONLY);
                          ASSERT_EQ(::pwrite(fd, other.data(), other.size(), 0),
                                    ssize_t(other.size()));
                          const timespec times[2] = {ran.st_atim, ran.st_mtim};
                          ASSERT_EQ(::futimens(fd, times), 0);
                          ::close(fd);
                      }
                      parts.push_back(std::move(part));
                  });
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1]->missing, RunInsight::Missing::ScriptChanged);
}

// Without /proc the window explains a run as with it: the files are read again through the
// run's own descriptors.
TEST(RunInsightTest, ExplainsWithoutProc) {
    ScratchDir dir;
    const std::string ran = "xn(3)\nd(1.5)\nd(100) D(5)\nd(2.5)\n";
    const std::string name = dir.write("script.txt", ran);
    const Told expected = explainedAsWritten(ran);
    const int outcome = test::runInChild(
        [&] {
            auto kept = runAsTheWindowDoes(name);
            const auto parts = gathered(*kept, InsightScope::Everything);
            if (parts.size() != 2 || parts[1]->missing != RunInsight::Missing::Nothing) return 1;
            const Told told = toldBy(*parts[1]);
            return told.warnings == expected.warnings && told.commands == expected.commands ? 0 : 2;
        },
        {.lastStep = [] { return test::takeAwayProc(); }});
    if (outcome == 126) GTEST_SKIP() << "cannot take /proc away here (needs root)";
    EXPECT_EQ(outcome, 0);
}

// Saved by a new file put in its place, as many editors save: the file the run read is still
// there to be read, as it ran.
TEST(RunInsightTest, AScriptSavedAsANewFileIsExplainedAsItRan) {
    ScratchDir dir;
    const std::string ran = "xn(3) d(100)";
    const std::string name = dir.write("script.txt", ran);
    auto kept = runAsTheWindowDoes(name);
    dir.write("new.txt", "xn(1) hz(90) d(5)");
    ASSERT_EQ(std::rename(dir.path("new.txt").c_str(), name.c_str()), 0);
    const auto parts = gathered(*kept, InsightScope::Everything);
    ASSERT_EQ(parts.size(), 2u);
    expectSameTelling(toldBy(*parts[1]), explainedAsWritten(ran));
}

// Another window's run in the same folder puts its own working copy in place meanwhile.
TEST(RunInsightTest, ExplainsItsOwnWorkingCopyNotTheOneThereNow) {
    ScratchDir dir;
    const std::string mine = "xn(3) d(100) hz(90) d(50)";
    auto kept = runAsTheWindowDoes(dir.write("mine.txt", mine));
    NullSurface nowhere;
    Runner().run(dir.write("other.txt", "xczzzz1)2)3)lzzz(45)"), nowhere);
    const auto parts = gathered(*kept, InsightScope::Everything);
    ASSERT_EQ(parts.size(), 2u);
    expectSameTelling(toldBy(*parts[1]), explainedAsWritten(mine));
}

// A newer run or a close stops the gathering between two commands, whatever is left.
TEST(RunInsightTest, StopsBetweenCommands) {
    ScratchDir dir;
    auto kept = runAsTheWindowDoes(dir.write("script.txt", test::slipScript(3, 4000)));
    std::atomic<bool> stop{false};
    int parts = 0;
    EXPECT_THROW(gatherInsight(*kept, InsightScope::Everything, QSize(792, 766), stop,
                               [&](std::shared_ptr<RunInsight>) {
                                   ++parts;
                                   stop = true;
                               }),
                 RunCancelled);
    EXPECT_EQ(parts, 1);
}

}  // namespace
}  // namespace zelva
