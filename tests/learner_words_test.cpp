// The learner's vocabulary as zelva-render --check --fix-its answers it: every word of
// kLearnerWords, written as a learner coming from Logo, Python's turtle or KTurtle writes it,
// gets one warning at the word that names it, and nothing else warns from inside the word;
// where a text does what the writer meant, its fix-it makes the script draw what the writer
// meant (the trace of a script written by hand) and the warning go. zelva's own forms and the
// careful scripts get no such warning.
#include "runner/cleaning/learner_words.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fix_its.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::render;
using test::ScratchDir;

struct Told {
    int line = 0, column = 0;
    std::string text;
};

// The warnings of --check's standard error, without their notes and fix-its.
std::vector<Told> warningsIn(const std::string& err) {
    std::vector<Told> warnings;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        Told told;
        int end = 0;
        if (std::sscanf(line.c_str(), "s.txt:%d:%d: warning: %n", &told.line, &told.column, &end) !=
                2 ||
            end == 0)
            continue;
        told.text = line.substr(std::size_t(end));
        warnings.push_back(told);
    }
    return warnings;
}

// A learner's word's warning, as its English words have it (warning_words.cpp).
bool isLearnerWarning(const Told& told) {
    return told.text.find("; zelva has no such command") != std::string::npos ||
           told.text.find(" is zelva's own command, but") != std::string::npos;
}

struct Row {
    std::string word;
    std::string script;  // one line, the word's first occurrence in it is the word
    std::string meant;   // what the writer meant, in zelva's words; empty: nothing does it
};

const std::vector<Row>& vocabulary() {
    static const std::vector<Row> rows = {
        {"fd", "pen(2) fd 100 right(90)", "pen(2) forward(100) right(90)"},
        {"forward", "pen(2) forward(2.5e2)", "pen(2) forward(250)"},
        {"bk", "pen(2) bk(30) forward(10)", "pen(2) forward(-30) forward(10)"},
        {"back", "pen(2) back(30) forward(10)", "pen(2) forward(-30) forward(10)"},
        {"backward", "pen(2) backward(30) forward(10)", "pen(2) forward(-30) forward(10)"},
        {"rt", "pen(2) rt(90) forward(100)", "pen(2) right(90) forward(100)"},
        {"right", "pen(2) right 90 forward(100)", "pen(2) right(90) forward(100)"},
        // grouped by the finder
        {"turnright", "pen(2) turnright(90) forward(100)", "pen(2) right(90) forward(100)"},
        {"lt", "pen(2) lt(90) forward(100)", "pen(2) left(90) forward(100)"},
        {"left", "pen(2) left 90 forward(100)", "pen(2) left(90) forward(100)"},
        // grouped by the finder
        {"turnleft", "pen(2) turnleft(90) forward(100)", "pen(2) left(90) forward(100)"},
        {"turn", "pen(2) turn(90) forward(100)", ""},
        // grouped by the finder
        {"direction", "pen(2) direction(90) forward(100)", ""},
        {"pu", "pen(2) forward(10) pu forward(10)", "pen(2) forward(10) pen(0) forward(10)"},
        // grouped by the finder
        {"penup", "pen(2) forward(10) penup forward(10)", "pen(2) forward(10) pen(0) forward(10)"},
        {"up", "pen(2) forward(10) up() forward(10)", "pen(2) forward(10) pen(0) forward(10)"},
        {"pd", "pen(2) forward(10) pen(0) forward(10) pd forward(10)",
         "pen(2) forward(10) pen(0) forward(10) pen(1) forward(10)"},
        // grouped by the finder
        {"pendown", "pen(2) forward(10) pen(0) forward(10) pendown forward(10)",
         "pen(2) forward(10) pen(0) forward(10) pen(1) forward(10)"},
        // grouped by the finder
        {"down", "pen(2) forward(10) pen(0) forward(10) down() forward(10)",
         "pen(2) forward(10) pen(0) forward(10) pen(1) forward(10)"},
        // grouped by the finder
        {"setpensize", "pen(2) setpensize(5) forward(10)", "pen(2) pen(5) forward(10)"},
        // grouped by the finder
        {"pensize", "pen(2) pensize(5) forward(10)", "pen(2) pen(5) forward(10)"},
        // grouped by the finder
        {"width", "pen(2) width(5) forward(10)", "pen(2) pen(5) forward(10)"},
        // grouped by the finder
        {"penwidth", "pen(2) penwidth(5) forward(10)", "pen(2) pen(5) forward(10)"},
        {"setpc", "pen(2) setpc(255) forward(10)", ""},
        // grouped by the finder
        {"setpencolor", "pen(2) setpencolor(255) forward(10)", ""},
        // grouped by the finder
        {"pencolor", "pen(2) pencolor(255,0,0) forward(10)", "pen(2) colr(0x0x255) forward(10)"},
        // Meant as red, green, blue: zelva's parts are blue, green, red.
        {"color", "pen(2) color(255,0,0) forward(10)", "pen(2) colr(0x0x255) forward(10)"},
        // grouped by the finder
        {"colour", "pen(2) colour(0x0x255) forward(10)", "pen(2) colr(0x0x255) forward(10)"},
        {"repeat", "pen(2) repeat(4) forward(10)", ""},
        {"home", "pen(2) forward(10) home forward(10)", ""},
        {"cs", "pen(2) forward(10) cs forward(10)", ""},
        {"goto", "pen(2) goto(10,10) forward(10)", ""},
        {"go", "pen(2) go(10,10) forward(10)", ""},
        {"circle", "pen(2) circle(50) forward(10)", ""},
        {"speed", "pen(2) speed(5) forward(10)", ""},
    };
    return rows;
}

TEST(LearnerWordsTest, EveryWordHasItsRow) {
    std::set<std::string> words;
    for (const Row& row : vocabulary()) words.insert(row.word);
    for (const LearnerWord& each : kLearnerWords)
        EXPECT_TRUE(words.count(std::string(each.word))) << each.word;
    EXPECT_EQ(words.size(), kLearnerWords.size());
}

// One warning at the word, naming it; no other from inside the word.
TEST(LearnerWordsTest, EachWordGetsOneWarningAtTheWord) {
    ScratchDir dir;
    for (const Row& row : vocabulary()) {
        SCOPED_TRACE(row.script);
        dir.write("s.txt", row.script);
        const auto result = render({"--check", "--fix-its", "s.txt"}, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 3);
        const int column = int(row.script.find(row.word)) + 1;
        const int pastWord = column + int(row.word.size());
        int atWord = 0;
        int learner = 0;
        for (const Told& told : warningsIn(result.err)) {
            if (isLearnerWarning(told)) ++learner;
            if (told.line != 1 || told.column < column || told.column >= pastWord) continue;
            if (told.column == column) {
                ++atWord;
                EXPECT_TRUE(isLearnerWarning(told)) << told.text;
                EXPECT_EQ(told.text.rfind("\"" + row.word, 0), 0u) << told.text;
            } else {
                ADD_FAILURE() << "a warning inside the word: " << told.column << ": " << told.text;
            }
        }
        EXPECT_EQ(atWord, 1) << result.err;
        EXPECT_EQ(learner, 1) << result.err;
        if (row.meant.empty()) {
            EXPECT_TRUE(test::fixItsIn(result.err).empty()) << result.err;
        }
    }
}

// The fix-its draw what the writer meant, and the word's warning goes.
TEST(LearnerWordsTest, FixItsDrawWhatTheWriterMeant) {
    ScratchDir dir;
    for (const Row& row : vocabulary()) {
        if (row.meant.empty()) continue;
        SCOPED_TRACE(row.script);
        dir.write("s.txt", row.script);
        const auto warned = render({"--check", "--fix-its", "s.txt"}, {.cwd = dir.path()});
        const std::vector<test::FixIt> fixes = test::fixItsIn(warned.err);
        ASSERT_FALSE(fixes.empty()) << warned.err;
        const std::string mended = test::applied(row.script, fixes);
        dir.write("s.txt", mended);
        const auto mendedTrace = render({"--trace", "s.txt"}, {.cwd = dir.path()});
        const auto again = render({"--check", "s.txt"}, {.cwd = dir.path()});
        dir.write("s.txt", row.meant);
        const auto meantTrace = render({"--trace", "s.txt"}, {.cwd = dir.path()});
        ASSERT_EQ(meantTrace.exitCode, 0) << meantTrace.err;
        EXPECT_EQ(mendedTrace.out, meantTrace.out) << mended;
        for (const Told& told : warningsIn(again.err))
            EXPECT_FALSE(isLearnerWarning(told)) << mended << ": " << told.text;
    }
}

// zelva's own forms, and the README's scripts, are no learner's words.
TEST(LearnerWordsTest, ZelvasOwnFormsAreNotWarned) {
    const char* const scripts[] = {
        "pen(1) forward(100) right(90) left(90) fd(5)",
        "PEN DOWN, THEN A SQUARE\npen(2)\nforward(100) right(90) forward(100) right(90)\n"
        "forward(100) right(90) forward(100) right(90)\n",
        "RED SQUARE\npen(2) colr(0x0x255)\nforward(200) right(90) forward(200) right(90)\n"
        "forward(200) right(90) forward(200) right(90)\n",
        "pen(3) colr(255x0x0) forward(-50) left(45) pen(0) forward(10)",
    };
    ScratchDir dir;
    for (const char* script : scripts) {
        dir.write("s.txt", script);
        const auto result = render({"--check", "s.txt"}, {.cwd = dir.path()});
        EXPECT_EQ(result.err, "") << script;
        EXPECT_EQ(result.exitCode, 0) << script;
    }
}

}  // namespace
}  // namespace zelva
