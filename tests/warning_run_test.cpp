#include "runner/diagnostics/warning_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/diagnostics/explainer.h"
#include "runner/diagnostics/explaining_run.h"
#include "runner/drawing/drawing_surface.h"
#include "runner/files/char_reader.h"
#include "runner/files/io_error.h"
#include "runner/run/runner.h"
#include "tests/support/memory_source.h"
#include "tests/support/recording_surface.h"
#include "tests/support/run_program.h"
#include "tests/support/sanitizers.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/slip_corpus.h"
#include "tests/support/slip_scripts.h"

namespace zelva {
namespace {

using test::RecordingSurface;
using test::ScratchDir;

std::string placeText(const ScriptPlace& place) {
    return std::to_string(place.line) + ":" + std::to_string(place.column);
}

// "LINE:COL TEXT; ADVICE", one per warning, in order, each followed by its notes
// ("  LINE:COL note: TEXT") and fix-its ("  fix LINE:COL-LINE:COL TEXT").
std::string described(const std::vector<Warning>& warnings) {
    std::string out;
    for (const Warning& warning : warnings) {
        out += placeText(warning.place) + " " + fullText(warning) + "\n";
        for (const Warning& note : warning.notes)
            out += "  " + placeText(note.place) + " note: " + note.text + "\n";
        for (const FixIt& fix : warning.fixes) {
            out += "  fix " + placeText(fix.fromPlace) + "-" + placeText(fix.toPlace) + " " +
                   fix.text + "\n";
        }
    }
    return out;
}

// The warnings as the explainer finds them, reading the script as it is written, in spans of
// `spanSize` bytes.
std::string explainersWarnings(const std::string& script, std::size_t spanSize) {
    MemorySource source(script, spanSize);
    Explainer explainer(source);
    NullSurface nowhere;
    ExplainedCommand command;
    std::vector<Warning> warnings;
    while (explainer.nextWithWarnings(command, nowhere)) {
        warnings.insert(warnings.end(), command.warnings.begin(), command.warnings.end());
    }
    for (const Warning& warning : explainer.finish(nowhere)) warnings.push_back(warning);
    // In the order of their places, as zelva-render prints them.
    std::stable_sort(warnings.begin(), warnings.end(), beforeInScript);
    return described(warnings);
}

struct RunWarnings {
    std::string warnings;
    std::uint64_t count = 0;
    std::string calls;
};

// The warnings as a run finds them, placed afterwards; the run keeps `mostNotes` notes.
RunWarnings runsWarnings(const ScratchDir& dir, const std::string& script,
                         std::size_t mostNotes = NotedScript::kMostNotes) {
    const std::string name = dir.write("script.txt", script);
    WarningRun warning(1000000, mostNotes);
    RecordingSurface surface;
    Runner().run(name, surface, nullptr, &warning);
    EXPECT_TRUE(warning.complete());
    EXPECT_TRUE(warning.place());
    return {described(warning.warnings()), warning.warningCount(), surface.joined()};
}

TEST(WarningRunTest, FindsTheWarningsTheExplainerFindsAtTheSamePlaces) {
    ScratchDir dir;
    // The slip corpus, and more that once set the two apart.
    std::vector<std::string> scripts = {
        "x",
        "P\xe7n(3) ) forward",
        "xN(3) D(100)",
        // A capital letter between digits: a seam and the start of a word at one byte.
        "xn(1) d(1P2) d(5)",
        // A word with capitals seen while a later pen command is read is no warning of that
        // command: the pen it lifts is still told at it.
        std::string("Pen(D(\0ND LEFT FIRST WITH THE\x01\0\0\0\0\0\0\0\npen(0) left(90) "
                    "forward(110) l'N\x05\0\x90"
                    "a\0\0fward(330) right(144A R AS IT GROWpen(en(2)\nc\n",
                    122),
        // A seam in the number of a word with capitals, told once the word is judged.
        ")col)D(1\xff"
        "6",
        // A number ended early, after warnings were taken from the finder.
        "dd(1w",
        "xn(1) d(1.5) d(1e3) Colr(0x180x230e",
        // A word with capitals judged only at the script's end, with a command inside it that
        // ends before the end, and one that runs to it.
        "ol)47colR(490h",
        "xColr(0x18",
        "xColr(0x180x23",
        // A number that goes on across many bytes, and seams far apart.
        "xn(1)d(" + std::string(5000, '7') + ".5)",
        "xn(1)d(1" + std::string(300000, ' ') + "0)",
    };
    for (const test::Slip& slip : test::slipCorpus()) scripts.push_back(slip.script);
    for (const std::uint32_t seed : {1u, 7u, 2024u, 31337u})
        scripts.push_back(test::slipScript(seed, 3000));
    // And what the fuzzer found where the two once differed.
    for (const auto& entry : std::filesystem::directory_iterator(ZELVA_SCRIPT_SEEDS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        scripts.emplace_back(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
    }
    for (const std::string& script : scripts) {
        const RunWarnings run = runsWarnings(dir, script);
        for (const std::size_t spanSize : {std::size_t(-1), std::size_t{1}, std::size_t{7}}) {
            EXPECT_EQ(run.warnings, explainersWarnings(script, spanSize))
                << "in spans of " << spanSize << ": " << script.substr(0, 80);
        }
    }
}

// A run tells each slip of the corpus as the table says, also when the slip ends the script.
TEST(WarningRunTest, TellsEachSlipAtItsPlaceInItsWords) {
    ScratchDir dir;
    for (const test::Slip& slip : test::slipCorpus()) {
        SCOPED_TRACE(slip.name);
        WarningRun warning(1000000, NotedScript::kMostNotes);
        RecordingSurface surface;
        Runner().run(dir.write("script.txt", slip.script), surface, nullptr, &warning);
        ASSERT_TRUE(warning.complete());
        ASSERT_TRUE(warning.place());
        EXPECT_EQ(test::toldOf(warning.warnings()), slip.told);
    }
}

// Everything a listing says of a command, one line.
std::string listed(const ExplainedCommand& command) {
    std::string line = std::to_string(command.index);
    for (const std::uint64_t number :
         {command.trigger.offset, command.trigger.line, command.trigger.column, command.length}) {
        line.append(" ").append(std::to_string(number));
    }
    line.append(" [").append(command.bytes).append(command.bytesCut ? "...]" : "]");
    for (int i = 0; i < command.numberCount; ++i) {
        line.append(" ").append(std::to_string(command.numbers[std::size_t(i)]));
    }
    line.append(" heading ").append(std::to_string(command.after.heading));
    line.append(" at ").append(std::to_string(command.after.posX)).append(",");
    line.append(std::to_string(command.after.posY));
    if (command.line) line.append(" drew to ").append(std::to_string(command.line->toY));
    line.append("\n").append(described(command.warnings));
    return line;
}

// A run that explains its commands as it interprets them lists what the explainer lists reading
// the script as written, draws what a plain run draws, and ends with the same turtle.
TEST(WarningRunTest, ExplainingRunListsWhatTheExplainerLists) {
    ScratchDir dir;
    std::vector<std::string> scripts = {"", "P\xe7n(3) ) forward",
                                        "xn(1)d(" + std::string(300, '7') + ".5)",
                                        "xn(1)d(1" + std::string(600000, ' ') + "0)\nd(5)"};
    for (const std::uint32_t seed : {5u, 77u}) scripts.push_back(test::slipScript(seed, 3000));
    for (const std::string& script : scripts) {
        MemorySource source(script, 7);
        Explainer explainer(source);
        RecordingSurface explainedCalls;
        ExplainedCommand command;
        std::string expected;
        while (explainer.next(command, explainedCalls)) expected += listed(command);
        expected += described(explainer.finish(explainedCalls));

        const std::string name = dir.write("script.txt", script);
        std::string got;
        std::vector<Warning> whole;
        ExplainingRun explaining([&](const ExplainedCommand& each) { got += listed(each); },
                                 [&](const Warning& warning) { whole.push_back(warning); });
        RecordingSurface runCalls;
        Runner runner;
        runner.run(name, runCalls, nullptr, &explaining);
        got += described(whole);
        EXPECT_TRUE(explaining.unchanged());
        EXPECT_EQ(got, expected) << script.substr(0, 80);
        EXPECT_EQ(runCalls.joined(), explainedCalls.joined());
        EXPECT_EQ(runner.turtle().heading, explainer.turtle().heading);
        EXPECT_EQ(runner.turtle().posX, explainer.turtle().posX);
    }
}

TEST(WarningRunTest, DrawsWhatARunWithoutWarningsDraws) {
    ScratchDir dir;
    const std::string script = test::slipScript(99, 2000);
    const std::string name = dir.write("plain.txt", script);
    RecordingSurface plain;
    Runner().run(name, plain);
    EXPECT_EQ(runsWarnings(dir, script).calls, plain.joined());
}

// A script with more notes than a run keeps finds the rest by reading the script again.
TEST(WarningRunTest, ReadsTheScriptAgainForNotesItDidNotKeep) {
    ScratchDir dir;
    std::string script = "xn(1)";
    for (int i = 0; i < 400; ++i) script += i % 3 == 0 ? "d(1 0) " : i % 3 == 1 ? "D(5) " : "d(3)";
    const RunWarnings kept = runsWarnings(dir, script);
    ASSERT_GT(kept.count, 200u);
    for (const std::size_t mostNotes : {std::size_t{0}, std::size_t{1}, std::size_t{57}}) {
        const RunWarnings replayed = runsWarnings(dir, script, mostNotes);
        EXPECT_EQ(replayed.warnings, kept.warnings) << mostNotes;
        EXPECT_EQ(replayed.count, kept.count) << mostNotes;
    }
}

TEST(WarningRunTest, KeepsTheFirstWarningsAndCountsThemAll) {
    ScratchDir dir;
    std::string script = "x";
    for (int i = 0; i < 50; ++i) script += "h(90)\n";
    const std::string name = dir.write("many.txt", script);
    WarningRun warning(3);
    NullSurface nowhere;
    Runner().run(name, nowhere, nullptr, &warning);
    ASSERT_TRUE(warning.place());
    EXPECT_EQ(warning.warningCount(), 51u);  // and "draws nothing"
    ASSERT_EQ(warning.warnings().size(), 3u);
    EXPECT_EQ(described(warning.warnings()),
              "1:2 \"h\" passes over \"(9\" and starts its number inside the digits: it reads 0; "
              "did you mean \"hz(90)\"?\n"
              "  fix 1:3-1:3 z\n"
              "2:1 \"h\" passes over \"(9\" and starts its number inside the digits: it reads 0; "
              "did you mean \"hz(90)\"?\n"
              "  fix 2:2-2:2 z\n"
              "3:1 \"h\" passes over \"(9\" and starts its number inside the digits: it reads 0; "
              "did you mean \"hz(90)\"?\n"
              "  fix 3:2-3:2 z\n");
}

// The places are found by reading the script again after the run: a script changed meanwhile
// is said to be, and a script replaced by another file under its name is still read as it was.
TEST(WarningRunTest, SaysWhenTheScriptChangedBeforeItsWarningsWerePlaced) {
    ScratchDir dir;
    const std::string name = dir.write("script.txt", "xn(3)\nd(1.5)");
    {
        WarningRun warning(10);
        NullSurface nowhere;
        Runner().run(name, nowhere, nullptr, &warning);
        dir.write("other.txt", "\n\n\nxxxxx");
        ASSERT_EQ(std::rename(dir.path("other.txt").c_str(), name.c_str()), 0);
        EXPECT_TRUE(warning.place());
        EXPECT_EQ(described(warning.warnings()),
                  "2:4 \".\" inside a number is dropped: the number reads 15; numbers are whole: "
                  "did you mean \"1\"?\n"
                  "  fix 2:4-2:6 \n");
    }
    {
        WarningRun warning(10);
        NullSurface nowhere;
        dir.write("script.txt", "xn(3)\nd(1.5)");
        Runner().run(name, nowhere, nullptr, &warning);
        dir.write("script.txt", "\n\n\nxxxxxxxxxxxx");
        EXPECT_FALSE(warning.place());
    }
}

// What can happen to a script between the run's read and the placing pass's, and whether the
// places come out right (the script's own) or the change is told. Each runs in a process of
// its own, as nobody where the case says so (root reads anything), or without /proc.
struct HostileCase {
    const char* name;
    bool asNobody;
    bool withoutProc;
    std::function<void(const std::string& script)> afterRun;
    bool placedRight;  // otherwise: place() says the script changed
};

void PrintTo(const HostileCase& row, std::ostream* out) { *out << row.name; }

// Writes `bytes` over the start of the file, in place (after cutting it to `truncateTo` bytes,
// when given), and gives it back its times. Runs in the child: a failure ends it.
void overwriteKeepingTimes(const std::string& path, const std::string& bytes,
                           std::optional<off_t> truncateTo = std::nullopt) {
    struct stat before {};
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (::fstat(fd, &before) != 0 || (truncateTo && ::ftruncate(fd, *truncateTo) != 0) ||
        ::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) {
        ::_exit(5);
    }
    const timespec kept[2] = {before.st_atim, before.st_mtim};
    if (::futimens(fd, kept) != 0) ::_exit(5);
    ::close(fd);
}

constexpr char kHostileScript[] = "xn(3)\nd(1.5)\nd(100) D(5)\nd(2.5)\n";

class WarningRunHostileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(WarningRunHostileTest, PlacesRightOrSaysTheScriptChanged) {
    const HostileCase& row = GetParam();
    ScratchDir dir;
    const std::string expected = runsWarnings(dir, kHostileScript).warnings;
    const std::string name = dir.write("script.txt", kHostileScript);
    if (row.asNobody && test::runningAsRoot()) {
        // Nobody runs in this folder, and may take away even its own right to read the script.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
        ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::unlink(kWorkingCopyName), 0);
    }
    // 0 as expected; 1 placed right when a change was due; 2 a change told when none was;
    // 3 placed wrong; 4 place() threw; 5 the change could not be made.
    const int outcome = test::runInChild(
        [&] {
            WarningRun warning(10);
            NullSurface nowhere;
            Runner().run(name, nowhere, nullptr, &warning);
            row.afterRun(name);
            try {
                const bool same = warning.place();
                if (same != row.placedRight) return same ? 1 : 2;
                return !same || described(warning.warnings()) == expected ? 0 : 3;
            } catch (const IoError&) {
                return 4;
            }
        },
        {.unprivileged = row.asNobody,
         .lastStep = [&] { return !row.withoutProc || test::takeAwayProc(); }});
    if (outcome == 126) GTEST_SKIP() << "cannot take /proc away from a process here (needs root)";
    EXPECT_EQ(outcome, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WarningRunHostileTest,
    ::testing::Values(
        HostileCase{"Undisturbed", false, false, [](const std::string&) {}, true},
        HostileCase{"WithoutProc", false, true, [](const std::string&) {}, true},
        HostileCase{"UnreadableAfterTheRun", true, false,
                    [](const std::string& script) { ::chmod(script.c_str(), 0); }, true},
        HostileCase{"RewrittenInPlaceSameSizeSameTimes", false, false,
                    [](const std::string& script) { overwriteKeepingTimes(script, "\n\nx"); },
                    false},
        HostileCase{"TruncatedInPlaceTimesRestored", false, false,
                    [](const std::string& script) { overwriteKeepingTimes(script, "xn(3)", 5); },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the passes given, with no descriptor left to open while the script is opened: the run
// cannot keep the script open to read it again.
class NoDescriptorToSpare : public RunPasses {
public:
    explicit NoDescriptorToSpare(RunPasses& passes) : passes_(passes) {}
    void scriptOpened(const CharReader& script) override {
        rlimit saved{};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        rlimit none = saved;
        none.rlim_cur = rlim_t(::fcntl(0, F_DUPFD, 0));  // the lowest descriptor free
        ::close(int(none.rlim_cur));
        ::setrlimit(RLIMIT_NOFILE, &none);
        passes_.scriptOpened(script);
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }
    void clean(ByteSource& script, CharWriter& workingCopy) override {
        passes_.clean(script, workingCopy);
    }
    void workingCopyOpened(const CharReader& workingCopy) override {
        passes_.workingCopyOpened(workingCopy);
    }
    void interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface) override {
        passes_.interpret(workingCopy, turtle, surface);
    }

private:
    RunPasses& passes_;
};

// Without the script to read again, the warnings are neither placed at 1:1 nor lost: place()
// says why, and they stay in the order of the script.
TEST(WarningRunTest, SaysWhyItCannotPlaceTheWarnings) {
    if (test::sanitized()) GTEST_SKIP() << "a sanitizer needs descriptors of its own to report";
    ScratchDir dir;
    const std::string name = dir.write("script.txt", kHostileScript);
    WarningRun warning(10);
    NoDescriptorToSpare passes(warning);
    RecordingSurface surface;
    Runner().run(name, surface, nullptr, &passes);
    ASSERT_TRUE(warning.complete());
    try {
        warning.place();
        FAIL() << "placed without the script";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), ioCode::kTooManyOpenFiles);
    }
    ASSERT_EQ(warning.warnings().size(), 3u);
    EXPECT_TRUE(
        std::is_sorted(warning.warnings().begin(), warning.warnings().end(), beforeInScript));
}

}  // namespace
}  // namespace zelva
