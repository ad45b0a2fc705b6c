// zelva-render's warnings, --check, --explain and scripts from standard input, from the outside.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "runner/files/working_copy.h"
#include "tests/support/folder_contents.h"
#include "tests/support/run_program.h"
#include "tests/support/sanitizers.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::render;
using test::ScratchDir;

constexpr char kCarefulScript[] = "xn(3) czzzz0)0)255) d(100) hz(90) d(100)";
constexpr char kDecimalPoint[] = "xn(3) forward(100.5)";
constexpr char kDecimalPointWarning[] =
    "script.txt:1:18: warning: \".\" inside a number is dropped: the number reads 1005; numbers "
    "are whole: did you mean \"100\"?\n";

// What a run prints and returns, and what it leaves in the folder, for a script and options.
struct CheckCase {
    const char* name;
    std::string script;
    std::vector<std::string> options;  // before the script's name
    int exitCode;
    std::string err;
};

void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.name; }

class CliCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CliCheckTest, WarnsOnStandardErrorAndExitsAsTheOptionsSay) {
    const CheckCase& row = GetParam();
    ScratchDir dir;
    dir.write("script.txt", row.script);
    std::vector<std::string> args = row.options;
    args.push_back("script.txt");
    const auto result = render(args, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.out, "");
    // The run went as usual: the working copy is there, and --check made no picture.
    EXPECT_TRUE(dir.exists(kWorkingCopyName));
    EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliCheckTest,
    ::testing::Values(
        CheckCase{"SlipWithCheck", kDecimalPoint, {"--check"}, 3, kDecimalPointWarning},
        CheckCase{"CarefulWithCheck", kCarefulScript, {"--check"}, 0, ""},
        CheckCase{"SlipWithoutCheck", kDecimalPoint, {}, 0, kDecimalPointWarning},
        CheckCase{"SlipQuiet", kDecimalPoint, {"--quiet"}, 0, ""},
        CheckCase{"SlipWithCheckQuiet", kDecimalPoint, {"--check", "--quiet"}, 3, ""},
        CheckCase{"SeveralInOrder",
                  "xn(3) turnright(90) d(100)\r\n# now the roof\r\nD(1) d(12d(5)",
                  {"--check"},
                  3,
                  "script.txt:1:1: warning: the script draws nothing: no move with the pen down; "
                  "move after a pen above 0, as in \"pen(1) forward(100)\"\n"
                  "script.txt:1:7: warning: \"turnright\" turns right in KTurtle; zelva has "
                  "no such command; did you mean \"right(90)\"?\n"
                  "script.txt:1:10: note: \"n\" runs instead: the pen goes up\n"
                  "script.txt:1:10: note: \"n\" passes over \"r\" and finds \"i\" where its "
                  "number should start: the pen goes up\n"
                  "script.txt:1:14: note: \"h\" runs instead: it turns right by 90\n"
                  "script.txt:2:3: warning: \"n\" passes over \"o\" and finds \"w\" where its "
                  "number should start: the pen goes up; write comments in upper case, which the "
                  "cleaning drops; if \"n\" is not meant as a command, write it as \"N\"\n"
                  "script.txt:2:8: warning: \"h\" passes over \"er\" and finds \"o\" where its "
                  "number should start: it turns right by 0; write comments in upper case, which "
                  "the cleaning drops; if \"h\" is not meant as a command, write it as \"H\"\n"
                  "script.txt:3:1: warning: \"D\" is upper case, which the cleaning drops: no "
                  "command runs here; did you mean \"d(1)\"?\n"
                  "script.txt:3:10: warning: \"d\" ends the number of \"d\" and does not run; end "
                  "the number before it, as in \"12)d\"\n"},
        CheckCase{"ColumnsOfUtf8AndOtherBytes",
                  "xn(3)\n\xc5\xbe\xe9 d(1 0)",
                  {"--check"},
                  3,
                  "script.txt:2:7: warning: a space inside a number is dropped: the number reads "
                  "10; write the number without it, as in \"10\"\n"},
        CheckCase{"ColumnsInBytes",
                  "xn(3)\n\xc5\xbe\xe9 d(1 0)",
                  {"--check", "--column-unit=byte"},
                  3,
                  "script.txt:2:8: warning: a space inside a number is dropped: the number reads "
                  "10; write the number without it, as in \"10\"\n"},
        CheckCase{"ColumnsAfterATab",
                  "xn(3)\n\td(1 0)",
                  {"--check"},
                  3,
                  "script.txt:2:12: warning: a space inside a number is dropped: the number reads "
                  "10; write the number without it, as in \"10\"\n"},
        CheckCase{"ColumnsAfterATabInBytes",
                  "xn(3)\n\td(1 0)",
                  {"--check", "--column-unit=byte"},
                  3,
                  "script.txt:2:5: warning: a space inside a number is dropped: the number reads "
                  "10; write the number without it, as in \"10\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without /proc the warnings and the listing are as with it: the script is read again through
// the run's own open file.
TEST(CliCheckTest, WarnsAndListsWithoutProcAsWithIt) {
    if (test::sanitized()) GTEST_SKIP() << "a sanitizer's runtime needs /proc";
    ScratchDir dir;
    dir.write("script.txt", "xn(3)\nd(1.5)\nd(100) D(5)\nd(2.5)\n");
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--check"},
                                                    {"--check", "--explain"},
                                                    {"--check", "--explain=json"}}) {
        std::vector<std::string> args = options;
        args.push_back("script.txt");
        const auto withProc = render(args, {.cwd = dir.path()});
        const auto without =
            render(args, {.cwd = dir.path(), .lastStep = [] { return test::takeAwayProc(); }});
        if (without.exitCode == 126) GTEST_SKIP() << "cannot take /proc away here (needs root)";
        EXPECT_EQ(without.exitCode, 3) << options.back();
        EXPECT_EQ(without.err, withProc.err) << options.back();
        EXPECT_EQ(without.out, withProc.out) << options.back();
        EXPECT_NE(withProc.err.find("script.txt:2:4: warning:"), std::string::npos);
    }
}

TEST(CliCheckTest, FailedRunExitsOneWhateverTheWarnings) {
    ScratchDir dir;
    const auto result = render({"--check", "missing.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zelva-render: File not found.\n");
}

TEST(CliCheckTest, CheckWithOutputWritesThePictureToo) {
    ScratchDir dir;
    dir.write("script.txt", kDecimalPoint);
    const auto result =
        render({"--check", "--output", "out.png", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, kDecimalPointWarning);
    EXPECT_TRUE(dir.exists("out.png"));
}

TEST(CliCheckTest, ShowsTheFirstHundredWarningsAndCountsTheRest) {
    ScratchDir dir;
    std::string script = "x";
    for (int i = 0; i < 150; ++i) script += "N(1)\n";
    dir.write("script.txt", script);
    const auto result = render({"--check", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 3);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = result.err.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(result.err.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 101u) << result.err;
    EXPECT_EQ(lines[0],
              "script.txt:1:1: warning: \"xN\" has capitals, which the cleaning drops, so it does "
              "not set the pen; did you mean \"xn(1)\"?");
    EXPECT_EQ(lines[1],
              "script.txt:2:1: warning: \"N\" is upper case, which the cleaning drops: no command "
              "runs here; did you mean \"n(1)\"?");
    EXPECT_EQ(lines[99].rfind("script.txt:100:1: ", 0), 0u) << lines[99];
    // 150 letters and the run that drew nothing: 151.
    EXPECT_EQ(lines[100], "zelva-render: 51 more warnings");
}

// Generated scripts need no file: "-" is standard input, read as a file would be.
TEST(CliCheckTest, ReadsTheScriptFromAPipe) {
    ScratchDir dir;
    // Larger than a pipe holds, so that it comes in many reads.
    std::string script = "x pen(1)\n";
    for (int i = 0; i < 100000; ++i) script += "right(1) forward(2)\n";
    script += "forward(1.5)";
    dir.write("-", "x pen(9) forward(9)");  // not read: "-" is the standard input

    const auto piped = render({"--trace", "-"}, {.cwd = dir.path(), .input = script});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err,
              "<stdin>:100002:10: warning: \".\" inside a number is dropped: the "
              "number reads 15; numbers are whole: did you mean \"1\"?\n");
    const std::string pipedCopy = dir.read(kWorkingCopyName);

    dir.write("script.txt", script);
    const auto fromFile = render({"--trace", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(fromFile.exitCode, 0);
    EXPECT_EQ(piped.out, fromFile.out);
    EXPECT_EQ(pipedCopy, dir.read(kWorkingCopyName));

    // "./-" names the file called "-".
    const auto file = render({"--trace", "./-"}, {.cwd = dir.path(), .input = script});
    EXPECT_EQ(file.exitCode, 0);
    EXPECT_EQ(file.out, "setPenWidth 9\nmoveTo 400 400\nlineTo 400 391\n");
}

// Set-ups for the child, before the program starts: the descriptors it is to be started
// without, or `opened` (when it could be opened) as its standard input.
std::function<bool()> without(std::vector<int> descriptors) {
    return [descriptors] {
        for (const int fd : descriptors) ::close(fd);
        return true;
    };
}

bool standardInputFrom(int opened) { return opened >= 0 && ::dup2(opened, 0) == 0; }

// "-" with no standard input to read is said in words, and told apart from a standard input
// that is there but cannot be read; either way the run fails before it touches the folder.
TEST(CliCheckTest, StandardInputThatCannotBeReadIsSaidWhy) {
    const struct {
        const char* name;
        std::function<bool()> setUp;
        std::string err;
    } rows[] = {
        {"closed", without({0}), "zelva-render: Standard input is closed.\n"},
        {"a folder", [] { return standardInputFrom(::open(".", O_RDONLY | O_DIRECTORY)); },
         "zelva-render: File access denied.\n"},
        // The read fails as on a closed descriptor (EBADF), yet there is a descriptor 0.
        {"open for writing only", [] { return standardInputFrom(::open("/dev/null", O_WRONLY)); },
         "zelva-render: I/O error 1009.\n"},
    };
    for (const auto& row : rows) {
        ScratchDir dir;
        dir.write(kWorkingCopyName, "previous");
        const std::string before = test::folderContents(dir.path());
        const auto result = render({"-"}, {.cwd = dir.path(), .lastStep = row.setUp});
        EXPECT_EQ(result.exitCode, 1) << row.name;
        EXPECT_EQ(result.err, row.err) << row.name;
        EXPECT_EQ(test::folderContents(dir.path()), before) << row.name;
    }
}

// A standard descriptor the program was started without does not go to the next file it
// opens: the warnings meant for standard error never land in the working copy.
TEST(CliCheckTest, ClosedStandardDescriptorsAreNotTakenByTheWorkingCopy) {
    const struct {
        std::vector<int> closed;
        std::string script;                // the name given
        std::optional<std::string> input;  // on standard input
    } rows[] = {
        {{0, 1, 2}, "script.txt", std::nullopt},
        {{1, 2}, "-", kDecimalPoint},
    };
    for (const auto& row : rows) {
        ScratchDir dir;
        dir.write("script.txt", kDecimalPoint);
        const auto result = render(
            {row.script}, {.cwd = dir.path(), .lastStep = without(row.closed), .input = row.input});
        EXPECT_EQ(result.exitCode, 0) << row.script;
        EXPECT_EQ(dir.read(kWorkingCopyName), "xn(3)forward(1005)") << row.script;
    }
}

// Warnings that cannot be written are what --check was asked for and did not give: exit 1, not 3
// as if they had been read. A plain run draws all the same, and --quiet asks for none.
TEST(CliCheckTest, WarningsThatCannotBeWrittenFailTheCheck) {
    const auto toFullDisk = [] {
        const int full = ::open("/dev/full", O_WRONLY);
        return full >= 0 && ::dup2(full, 2) == 2;
    };
    // A pipe whose reader has left, with SIGPIPE ignored as some shells and programs leave it.
    const auto toLeftPipe = [] {
        int ends[2];
        if (::pipe(ends) != 0) return false;
        ::close(ends[0]);
        return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR && ::dup2(ends[1], 2) == 2;
    };
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::function<bool()> setUp;
        int exitCode;
    } rows[] = {
        {"--check, disk full", {"--check"}, toFullDisk, 1},
        {"--check, standard error closed", {"--check"}, without({2}), 1},
        {"--check, reader gone", {"--check"}, toLeftPipe, 1},
        {"plain run, disk full", {}, toFullDisk, 0},
        {"--check --quiet, disk full", {"--check", "--quiet"}, toFullDisk, 3},
    };
    for (const auto& row : rows) {
        ScratchDir dir;
        dir.write("script.txt", kDecimalPoint);
        std::vector<std::string> args = row.options;
        args.push_back("script.txt");
        const auto result = render(args, {.cwd = dir.path(), .lastStep = row.setUp});
        EXPECT_EQ(result.exitCode, row.exitCode) << row.name;
        EXPECT_EQ(dir.read(kWorkingCopyName), "xn(3)forward(1005)") << row.name;
    }
}

TEST(CliCheckTest, ExplainListsEveryCommandAsWritten) {
    ScratchDir dir;
    dir.write("script.txt", "xn(2)\ncolr(0x0x255) d(1 0) ho");
    const auto result = render({"--explain", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              "1:2 #1 \"n(2)\" pen 2 -> at 400,400 heading 90 pen 2 colour unset\n"
              "2:1 #2 \"colr(0x0x255)\" colour blue 0 green 0 red 255 -> at 400,400 heading 90 "
              "pen 2 colour #ff0000\n"
              "2:15 #3 \"d(1 0)\" move 10 -> at 400,390 heading 90 pen 2 colour #ff0000 line "
              "400,400 to 400,390; 2:18 warning: a space inside a number is dropped: the number "
              "reads 10; write the number without it, as in \"10\"\n"
              "2:22 #4 \"ho\" turnRight none (ho) -> at 400,390 heading 90 pen 2 colour "
              "#ff0000\n");
    EXPECT_EQ(result.err,
              "script.txt:2:18: warning: a space inside a number is dropped: the number reads "
              "10; write the number without it, as in \"10\"\n");
}

// Every line is one JSON object that a tool can read back.
TEST(CliCheckTest, ExplainJsonParsesBack) {
    ScratchDir dir;
    dir.write("script.txt", "xn(2)\r\n\"QUOTED\" colr(0x0x255) d(1\t\xff\"0)\r\nN(");
    const auto result = render({"--explain=json", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<QJsonObject> objects;
    for (std::size_t start = 0, end; (end = result.out.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = result.out.substr(start, end - start);
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
        ASSERT_TRUE(document.isObject()) << line;
        objects.push_back(document.object());
    }
    ASSERT_EQ(objects.size(), 4u) << result.out;

    const QJsonObject& pen = objects[0];
    EXPECT_EQ(pen["type"].toString(), "command");
    EXPECT_EQ(pen["index"].toInt(), 1);
    EXPECT_EQ(pen["line"].toInt(), 1);
    EXPECT_EQ(pen["column"].toInt(), 2);
    EXPECT_EQ(pen["offset"].toInt(), 1);
    EXPECT_EQ(pen["command"].toString(), "pen");
    EXPECT_EQ(pen["bytes"].toString(), "n(2)");
    EXPECT_EQ(pen["numbers"].toArray(), QJsonArray({2}));
    EXPECT_EQ(pen["pen"].toInt(), 2);
    EXPECT_TRUE(pen["colour"].isNull());
    EXPECT_TRUE(pen["drawn"].isNull());

    const QJsonObject& color = objects[1];
    EXPECT_EQ(color["line"].toInt(), 2);
    EXPECT_EQ(color["column"].toInt(), 10);
    EXPECT_EQ(color["numbers"].toArray(), QJsonArray({0, 0, 255}));
    EXPECT_EQ(color["colour"].toString(), "#ff0000");  // red: the last part

    const QJsonObject& move = objects[2];
    EXPECT_EQ(move["command"].toString(), "move");
    EXPECT_EQ(move["x"].toInt(), 400);
    EXPECT_EQ(move["y"].toInt(), 390);
    EXPECT_EQ(move["heading"].toInt(), 90);
    EXPECT_EQ(move["drawn"].toObject()["from"].toArray(), QJsonArray({400, 400}));
    EXPECT_EQ(move["drawn"].toObject()["to"].toArray(), QJsonArray({400, 390}));
    const QJsonArray warnings = move["warnings"].toArray();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].toObject()["kind"].toString(), "droppedInNumber");
    EXPECT_EQ(warnings[0].toObject()["line"].toInt(), 2);
    EXPECT_EQ(warnings[0].toObject()["column"].toInt(), 27);
    // The tab and the quote are escaped, the byte that is not UTF-8 is the code point U+DC00
    // plus the byte.
    EXPECT_NE(result.out.find("\"bytes\":\"d(1\\t\\udcff\\\"0)\""), std::string::npos)
        << result.out;

    const QJsonObject& summary = objects[3];
    EXPECT_EQ(summary["type"].toString(), "warning");
    EXPECT_EQ(summary["kind"].toString(), "upperCaseTrigger");
    EXPECT_EQ(summary["line"].toInt(), 3);
    EXPECT_EQ(summary["column"].toInt(), 1);
}

// The listing's places are in the unit of --column-unit, as the warnings' are; the offset is
// the byte's whatever the unit.
TEST(CliCheckTest, ExplainCountsColumnsInTheUnitAsked) {
    ScratchDir dir;
    dir.write("script.txt", "x\t\xc4\x8c n(2) d(1 0)");
    for (const auto& [unit, penColumn, warningColumn] :
         {std::tuple{"display", 11, 19}, std::tuple{"byte", 6, 14}}) {
        const auto result =
            render({"--explain=json", std::string("--column-unit=") + unit, "script.txt"},
                   {.cwd = dir.path()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const QByteArray lines = QByteArray::fromStdString(result.out);
        const QJsonObject pen = QJsonDocument::fromJson(lines.split('\n')[0]).object();
        const QJsonObject move = QJsonDocument::fromJson(lines.split('\n')[1]).object();
        EXPECT_EQ(pen["column"].toInt(), penColumn) << unit;
        EXPECT_EQ(pen["offset"].toInt(), 5) << unit;
        const QJsonObject warning = move["warnings"].toArray()[0].toObject();
        EXPECT_EQ(warning["column"].toInt(), warningColumn) << unit;
        EXPECT_EQ(warning["offset"].toInt(), 13) << unit;
        EXPECT_EQ(result.err, "script.txt:1:" + std::to_string(warningColumn) +
                                  ": warning: a space inside a number is dropped: the number "
                                  "reads 10; write the number without it, as in \"10\"\n")
            << unit;
    }
}

// The listing streams: a script of tens of megabytes, read from a file or a pipe, with a
// command of millions of bytes in it, is explained in the memory of a small one. (A child's peak
// memory counts what it had from this process before it started the program: the script is
// written out first, and the pipe is fed by cat.)
TEST(CliCheckTest, ExplainsAHugeScriptInTheMemoryOfASmallOne) {
    ScratchDir dir;
    {
        std::string huge = "x pen(1)\n";
        for (int line = 0; huge.size() < (std::size_t{24} << 20); ++line) {
            huge +=
                line % 10000 == 0 ? "d(1) N(2) HUGE(1)\r\n" : "A LINE OF TEXT, NO COMMANDS.\r\n";
        }
        huge += "forward(" + std::string(std::size_t{8} << 20, '7') + ")";
        dir.write("huge.txt", huge);
    }
    dir.write("small.txt", kDecimalPoint);
    const auto small = render({"--explain=json", "small.txt"}, {.cwd = dir.path()});
    const auto file = render({"--explain=json", "huge.txt"}, {.cwd = dir.path()});
    const auto pipe = test::runProgram(
        {"/bin/sh", "-c", std::string("cat huge.txt | ") + ZELVA_RENDER + " --explain=json -"},
        {.cwd = dir.path()});
    EXPECT_EQ(small.exitCode, 0);
    EXPECT_EQ(file.exitCode, 0);
    EXPECT_EQ(pipe.exitCode, 0);
    EXPECT_GT(file.out.size(), 10000u);
    EXPECT_EQ(pipe.out, file.out);
    EXPECT_LT(file.peakRssKb - small.peakRssKb, 4096) << file.peakRssKb << " " << small.peakRssKb;
    EXPECT_LT(pipe.peakRssKb - small.peakRssKb, 4096) << pipe.peakRssKb << " " << small.peakRssKb;
}

// However many slips a script has, the warnings take the memory of a few: all but the first
// hundred are only counted, and a listing writes them out as it goes. The slips that the
// cleaning alone sees (upper-case letters, capitalised words) come between commands, where
// nothing held them back once; from standard input without a listing they go before the
// command after them, as a listing puts them in that command's line.
TEST(CliCheckTest, ManySlipsTakeTheMemoryOfAFew) {
    ScratchDir dir;
    const auto repeated = [](std::string start, const std::string& slip, const std::string& end) {
        while (start.size() < (std::size_t{2} << 20)) start += slip;
        return start + end;
    };
    struct Case {
        const char* name;
        std::string script;
    };
    const std::vector<Case> cases = {
        {"upper case", repeated("x", "D(1)", "")},
        {"capitalised words", repeated("xn(1)", "Left(90)", "")},
        {"dropped in numbers", repeated("x", "d(1 0)", "")},
        // A listing shows a command's slips in its line, but past a thousand or so gives them
        // lines of their own as it finds them.
        {"before a command", repeated("x", "D(1)", "n(1)d(10)")},
        {"capitalised words before a command", repeated("x", "Left(90)", "n(1)d(10)")},
    };
    dir.write("small.txt", "x D(1) d(1 0)");
    for (const Case& each : cases) {
        dir.write("slips.txt", each.script);
        const std::vector<std::vector<std::string>> modes = {
            {"--check"}, {"--explain"}, {"--explain=json"}};
        for (const auto& mode : modes) {
            auto args = mode;
            args.push_back("small.txt");
            const long small = render(args, {.cwd = dir.path()}).peakRssKb;
            args.back() = "slips.txt";
            const auto file = render(args, {.cwd = dir.path()});
            EXPECT_EQ(file.exitCode, mode[0] == "--check" ? 3 : 0) << each.name << " " << mode[0];
            // A sanitizer's allocator keeps what was freed: only ours is measured.
            if (!test::sanitizerRuntimeWeighs()) {
                EXPECT_LT(file.peakRssKb - small, 4096) << each.name << " " << mode[0];
            }
        }
        for (const std::string mode : {"--check", "--explain=json"}) {
            const auto piped = [&](const char* script) {
                return test::runProgram(
                    {"/bin/sh", "-c",
                     std::string("cat ") + script + " | " + ZELVA_RENDER + " " + mode + " -"},
                    {.cwd = dir.path()});
            };
            const auto pipe = piped("slips.txt");
            const auto smallPipe = piped("small.txt");
            EXPECT_EQ(pipe.exitCode, mode == "--check" ? 3 : 0) << each.name << " " << mode;
            if (!test::sanitizerRuntimeWeighs()) {
                EXPECT_LT(pipe.peakRssKb - smallPipe.peakRssKb, 4096) << each.name << " " << mode;
            }
            if (mode == "--check") {
                EXPECT_NE(pipe.err.find("more warnings"), std::string::npos) << each.name;
            }
        }
    }
}

TEST(CliCheckTest, ListingAndTraceCannotShareStandardOutput) {
    ScratchDir dir;
    dir.write("script.txt", kCarefulScript);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--explain", "--trace", "script.txt"},
                                               {"--explain=json", "--output", "-", "script.txt"},
                                               {"--explain=xml", "script.txt"}}) {
        const auto result = render(args, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 2) << args[1];
        EXPECT_EQ(result.out, "") << args[1];
    }
    EXPECT_FALSE(dir.exists(kWorkingCopyName));
}

}  // namespace
}  // namespace zelva

namespace zelva {
namespace {

// A script file's warnings are found by the run itself and placed afterwards; those of a pipe,
// which cannot be read again, as it is read. Both say the same, but for the script's name.
// The three ways a run finds its warnings (the run that places them afterwards, the explaining
// of standard input as it is read, the listing's run) put them at the same places, in either
// unit of columns.
TEST(CliCheckTest, WarnsOfAPipeAsOfTheSameScriptInAFile) {
    const std::string scripts[] = {
        "xn(3) forward(100.5)\nturnright(90) D(5)\r\nh(90) d(12d(5) colr(300x0x0)",
        "P\xe7n(3)\n\xc5\xbe forward(1 0) \xe2\x82 d(99999999999)",
        "\xef\xbb\xbfxn(3)\t\xe4\xb8\xad\td(1.5)\n\x01\te\xcc\x81 D(5)",
        "",
        "xn(1) lzzz(90) d(500) d(10) d(10)",
        // A capital letter between digits; a number ended early after an earlier warning.
        "xn(1) d(1P2) d(5)",
        "dd(1w",
        // A seam in the number of a word with capitals, told once the word is judged.
        ")col)D(1\xff"
        "6",
    };
    for (const std::string& script : scripts) {
        for (const std::vector<std::string>& unit :
             {std::vector<std::string>{}, std::vector<std::string>{"--column-unit=byte"}}) {
            ScratchDir dir;
            dir.write("script.txt", script);
            const auto with = [&](std::vector<std::string> args, const std::string& name) {
                args.insert(args.begin(), unit.begin(), unit.end());
                args.push_back(name);
                return args;
            };
            const auto fromFile = render(with({"--check"}, "script.txt"), {.cwd = dir.path()});
            const auto fromPipe =
                render(with({"--check"}, "-"), {.cwd = dir.path(), .input = script});
            const auto listed = render(with({"--explain"}, "script.txt"), {.cwd = dir.path()});
            std::string named = fromPipe.err;
            for (std::size_t at; (at = named.find("<stdin>")) != std::string::npos;) {
                named.replace(at, 7, "script.txt");
            }
            EXPECT_EQ(fromFile.err, named) << script;
            EXPECT_EQ(fromFile.err, listed.err) << script;
            EXPECT_EQ(fromFile.exitCode, fromPipe.exitCode) << script;
            EXPECT_NE(fromFile.err, "") << script;
        }
    }
}

// "Draws nothing" is said at the script's start, after the slips there that may be why.
TEST(CliCheckTest, NothingDrawnComesAfterTheSlipsAtTheStart) {
    ScratchDir dir;
    for (const std::string script : {"Left(90)\n", "dd(1w"}) {
        dir.write("script.txt", script);
        for (const std::string name : {"script.txt", "-"}) {
            const auto result = render({"--check", name}, {.cwd = dir.path(), .input = script});
            const auto nothing = result.err.find("the script draws nothing");
            ASSERT_NE(nothing, std::string::npos) << script;
            EXPECT_EQ(result.err.find("warning:", nothing), std::string::npos) << script << "\n"
                                                                               << result.err;
            EXPECT_NE(result.err.find("warning:"), result.err.rfind("warning:")) << script;
        }
    }
}

// Once the listing's reader is gone (a pipe into "head", with SIGPIPE ignored as some shells
// and programs leave it), the run ends at the first write that fails, however much script is
// left: here, an endless one.
TEST(CliCheckTest, ListingEndsTheRunWhenItsReaderIsGone) {
    ScratchDir dir;
    int script[2];
    int listing[2];
    ASSERT_EQ(::pipe(script), 0);
    ASSERT_EQ(::pipe(listing), 0);
    test::RunOptions options{.cwd = dir.path()};
    options.lastStep = [&] {
        ::signal(SIGPIPE, SIG_IGN);
        ::close(script[1]);
        ::close(listing[0]);
        return ::dup2(script[0], 0) == 0;
    };
    const auto program = test::startRender({"--explain", "-"}, options,
                                           test::ProgramOutput{listing[1], test::kCapture});
    ::close(script[0]);
    ::close(listing[1]);
    // The endless script, from a child of the test's that writes until its reader is gone.
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(listing[0]);
        std::string commands;
        for (int i = 0; i < 1000; ++i) commands += "x d(1) hz(1)\n";
        while (::write(script[1], commands.data(), commands.size()) > 0) {
        }
        ::_exit(0);
    }
    ::close(script[1]);
    char first[64];
    ASSERT_GT(::read(listing[0], first, sizeof first), 0);
    ::close(listing[0]);  // as "head -1" does once it has its line
    const auto result = test::finishProgram(program);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zelva-render: cannot write the listing\n");
    int status = 0;
    ::waitpid(writer, &status, 0);
}

}  // namespace
}  // namespace zelva
