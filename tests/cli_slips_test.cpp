// The slips script writers make most, as zelva-render --check tells them: each one warning at
// the slip, what to write instead, and what goes wrong only because of it in note lines; no
// warning where the script does what it says. And the fix-its: applied to the script, they
// make its warnings go.
#include <sstream>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "tests/support/fix_its.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/slip_corpus.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::applied;
using test::fixItsIn;
using test::render;
using test::ScratchDir;

// "s.txt:" before each line of a slip's words, as zelva-render names the script it checks.
std::string inFile(const std::string& told) {
    std::string lines;
    std::istringstream in(told);
    for (std::string line; std::getline(in, line);) lines += "s.txt:" + line + "\n";
    return lines;
}

// Exit 3 when it warns, 0 for a careful script.
TEST(CliSlipsTest, CheckSaysEachSlipAndItsFix) {
    ScratchDir dir;
    for (const test::Slip& slip : test::slipCorpus()) {
        SCOPED_TRACE(slip.name);
        dir.write("s.txt", slip.script);
        const auto result = render({"--check", "s.txt"}, {.cwd = dir.path()});
        EXPECT_EQ(result.err, inFile(slip.told));
        EXPECT_EQ(result.exitCode, slip.told.empty() ? 0 : 3);
    }
}

TEST(CliSlipsTest, FixItsAppliedToTheScriptMakeItsWarningsGo) {
    const struct {
        std::string script;
        std::string mended;
    } table[] = {
        {"pen(1) forward(10)\nLeft(90) RIGHT(90)\n", "pen(1) forward(10)\nleft(90) right(90)\n"},
        {"pen(1) Colr(0x180x230) forward(10)\n", "pen(1) colr(0x180x230) forward(10)\n"},
        {"pen(1) forward(10) ho(90) forward(1e3)\n", "pen(1) forward(10) hz(90) forward(1000)\n"},
        {"pen(1)\ncolr(0,0,255)\nforward(100.5)\n", "pen(1)\ncolr(0x0x255)\nforward(100)\n"},
        {"pen(-2)\nforward(100)\n", "pen(2)\nforward(100)\n"},
        {"x pen(1) h(90) d(12d(5) l(90)d(5)\n", "x pen(1) hz(90) d(12)d(5) lzzz(90)d(5)\n"},
        {"xn(3) turnright(90) d(100) D(5) colr(300x0x0)\n",
         "xn(3) right(90) d(100) d(5) colr(255x0x0)\n"},
        {"d(10) pen(1) forward(1 0)\n", "xd(10) pen(1) forward(10)\n"},
        // A fraction and an exponent: the whole number meant, not the digits before the point.
        {"pen(1) d(2.5e2) hz(-1.25e1) d(2.05e2)\n", "pen(1) d(250) hz(-12) d(205)\n"},
        // After a tab and a two-byte letter, where screen columns and bytes part.
        {"pen(1)\n\t\xc4\x8d forward(10.5)\n", "pen(1)\n\t\xc4\x8d forward(10)\n"},
    };
    for (const auto& row : table) {
        ScratchDir dir;
        dir.write("s.txt", row.script);
        const auto warned = render({"--check", "--fix-its", "s.txt"}, {.cwd = dir.path()});
        ASSERT_EQ(warned.exitCode, 3) << row.script;
        const std::string mended = applied(row.script, fixItsIn(warned.err));
        EXPECT_EQ(mended, row.mended) << warned.err;
        dir.write("s.txt", mended);
        const auto again = render({"--check", "--fix-its", "s.txt"}, {.cwd = dir.path()});
        EXPECT_EQ(again.err, "") << mended;
        EXPECT_EQ(again.exitCode, 0) << mended;
    }
}

// Without the option, no fix-it lines; with it, each follows its warning, before its notes.
TEST(CliSlipsTest, FixItsFollowTheirWarningOnlyWhenAskedFor) {
    ScratchDir dir;
    dir.write("s.txt", "pen(1)\ncolr(0,0,255)\nforward(100)\n");
    const auto result = render({"--check", "--fix-its", "s.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.err,
              "s.txt:2:7: warning: \",\" inside a number is dropped: the number reads 255; "
              "separate the colour's parts with one byte, as in \"colr(0x0x255)\"\n"
              "fix-it:\"s.txt\":{2:7-2:8}:\"x\"\n"
              "fix-it:\"s.txt\":{2:9-2:10}:\"x\"\n"
              "s.txt:2:1: note: \"c\" finds \"f\" where its number should start: its green part "
              "is 0\n"
              "s.txt:2:1: note: \"c\" finds \"o\" where its number should start: its red part is "
              "0\n");
}

// The listing's JSON carries the same: the advice, the notes with their places and kinds, and
// the fix-its with the places they span.
TEST(CliSlipsTest, ListingJsonHasTheAdviceNotesAndFixIts) {
    ScratchDir dir;
    dir.write("s.txt", "pen(1)\ncolr(0,0,255)\nforward(100)\n");
    const auto result = render({"--explain=json", "--fix-its", "s.txt"}, {.cwd = dir.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);  // the pen
    std::getline(lines, line);  // the colour
    const QJsonObject colour = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    const QJsonArray warnings = colour["warnings"].toArray();
    ASSERT_EQ(warnings.size(), 1) << line;
    const QJsonObject warning = warnings[0].toObject();
    EXPECT_EQ(warning["kind"].toString(), "droppedInNumber");
    EXPECT_EQ(warning["advice"].toString(),
              "separate the colour's parts with one byte, as in \"colr(0x0x255)\"");
    const QJsonArray notes = warning["notes"].toArray();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].toObject()["kind"].toString(), "noNumber");
    EXPECT_EQ(notes[0].toObject()["line"].toInt(), 2);
    EXPECT_EQ(notes[0].toObject()["column"].toInt(), 1);
    const QJsonArray fixIts = warning["fixIts"].toArray();
    ASSERT_EQ(fixIts.size(), 2);
    EXPECT_EQ(fixIts[0].toObject()["from"].toObject()["column"].toInt(), 7);
    EXPECT_EQ(fixIts[0].toObject()["to"].toObject()["column"].toInt(), 8);
    EXPECT_EQ(fixIts[0].toObject()["text"].toString(), "x");
}

}  // namespace
}  // namespace zelva
