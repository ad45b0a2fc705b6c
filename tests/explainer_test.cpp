#include "runner/diagnostics/explainer.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "runner/cleaning/script_cleaner.h"
#include "runner/language/turtle.h"
#include "tests/support/memory_source.h"
#include "tests/support/recording_surface.h"
#include "tests/support/reference_interpreter.h"
#include "tests/support/slip_scripts.h"

namespace zelva {
namespace {

using test::RecordingSurface;

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

const char* kindName(WarningKind kind) {
    switch (kind) {
        case WarningKind::NoNumber: return "NoNumber";
        case WarningKind::NumberCut: return "NumberCut";
        case WarningKind::DroppedInNumber: return "DroppedInNumber";
        case WarningKind::TriggerSkipped: return "TriggerSkipped";
        case WarningKind::TriggerEndsNumber: return "TriggerEndsNumber";
        case WarningKind::ColorWraps: return "ColorWraps";
        case WarningKind::NumberWraps: return "NumberWraps";
        case WarningKind::FirstByteTrigger: return "FirstByteTrigger";
        case WarningKind::UpperCaseTrigger: return "UpperCaseTrigger";
        case WarningKind::NothingDrawn: return "NothingDrawn";
        case WarningKind::LinesOutside: return "LinesOutside";
        case WarningKind::CapitalWord: return "CapitalWord";
        case WarningKind::NoTurn: return "NoTurn";
        case WarningKind::NumberEndsEarly: return "NumberEndsEarly";
        case WarningKind::MinusInside: return "MinusInside";
        case WarningKind::PenLifted: return "PenLifted";
        case WarningKind::RunsInstead: return "RunsInstead";
    }
    return "?";
}

// "LINE:COL Kind", and its notes the same way between brackets.
std::string placed(const Warning& warning) {
    std::string text = std::to_string(warning.place.line) + ":" +
                       std::to_string(warning.place.column) + " " + kindName(warning.kind);
    if (warning.notes.empty()) return text;
    text += " [";
    for (std::size_t i = 0; i < warning.notes.size(); ++i) {
        if (i > 0) text += ", ";
        text += placed(warning.notes[i]);
    }
    return text + "]";
}

struct Explained {
    std::vector<ExplainedCommand> commands;
    std::vector<Warning> warnings;  // those of the commands, then those of the whole run
    std::string calls;
    TurtleState turtle;
};

Explained explain(const std::string& script, std::size_t spanSize = kWhole) {
    MemorySource source(script, spanSize);
    Explainer explainer(source);
    RecordingSurface surface;
    Explained result;
    ExplainedCommand command;
    while (explainer.next(command, surface)) {
        result.commands.push_back(command);
        for (const Warning& warning : command.warnings) result.warnings.push_back(warning);
    }
    for (const Warning& warning : explainer.finish(surface)) result.warnings.push_back(warning);
    result.calls = surface.joined();
    result.turtle = explainer.turtle();
    return result;
}

// "LINE:COL Kind" for each warning, joined with "; ".
std::string warningsOf(const std::string& script) {
    std::string out;
    for (const Warning& warning : explain(script).warnings) {
        if (!out.empty()) out += "; ";
        out += placed(warning);
    }
    return out;
}

std::string cleaned(const std::string& script) {
    std::string out;
    for (const char c : script) {
        if (c == '\x1a') break;
        if (isKeptByte(static_cast<std::uint8_t>(c))) out += c;
    }
    return out;
}

// The slips a script writer makes, each where the warning must point.
struct WarningCase {
    const char* name;
    std::string script;
    std::string warnings;
};

class ExplainerWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ExplainerWarningTest, PointsAtTheSlip) {
    EXPECT_EQ(warningsOf(GetParam().script), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Slips, ExplainerWarningTest,
    ::testing::Values(
        WarningCase{"DecimalPoint", "xn(3) forward(100.5)", "1:18 DroppedInNumber"},
        WarningCase{"PenOfTurn", "xn(3) turnright(90) d(100)", "1:10 NoNumber; 1:1 NothingDrawn"},
        WarningCase{"CommentLine", "xn(3) d(10)\n# now the roof\nd(10)",
                    "2:3 NoNumber; 2:8 NoNumber"},
        WarningCase{"TurnCutsItsNumber", "xn(3) hz(90) h(90) d(10)", "1:14 NumberCut"},
        WarningCase{"TurnLosesItsMinus", "xn(3) h(-90) d(10)", "1:7 NumberCut"},
        WarningCase{"MoveSkipsADigit", "xn(3) d12", "1:7 NumberCut"},
        WarningCase{"TriggerEndsANumber", "xn(3) d(12d(5)", "1:11 TriggerEndsNumber"},
        WarningCase{"LeftSwallowsTheNextMove", "xn(3) l(90)d(100)",
                    "1:7 NoNumber [1:12 TriggerEndsNumber]; 1:1 NothingDrawn"},
        WarningCase{"TriggerSkipped", "xn(3) hd(5) d(10)", "1:8 TriggerSkipped"},
        WarningCase{"ColorAbove255", "xn(2) czzzz300)0)0) d(10)", "1:12 ColorWraps"},
        WarningCase{"ColorBelow0", "xn(2) czzzz0)-1)0) d(10)", "1:14 ColorWraps"},
        WarningCase{"ColorOpensWithBracket", "xn(2) czzzz(255)0)0) d(10)", "1:7 NoNumber"},
        WarningCase{"FirstByte", "d(100) n(3) d(50)", "1:1 FirstByteTrigger"},
        WarningCase{"UpperCase", "x N(3) D(100)",
                    "1:3 UpperCaseTrigger; 1:8 UpperCaseTrigger; 1:1 NothingDrawn"},
        // A command word with capitals, reported at the word; the command that runs in its
        // place, and what goes wrong with it, are its notes.
        WarningCase{"CapitalWord", "xn(3) Left(90) d(10)", "1:7 CapitalWord"},
        WarningCase{"CapitalWordRunsAnother", "xn(3) Colr(0x180x230) d(10)",
                    "1:7 CapitalWord [1:9 RunsInstead, 1:14 NumberEndsEarly]"},
        WarningCase{"NoTurn", "xn(3) ho(90) d(10)", "1:7 NoTurn"},
        WarningCase{"NoTurnBeforeDigits", "xn(3) ho9 d(10)", "1:7 NoTurn"},
        WarningCase{"NumberEndsEarly", "xn(3) d(1e3)", "1:9 NumberEndsEarly"},
        WarningCase{"MinusInside", "xn(3) d(10-0)", "1:9 MinusInside"},
        WarningCase{"PenLifted", "x pen(-2) d(10) hz(90) d(10)", "1:5 PenLifted"},
        WarningCase{"PenLiftedBySlip", "xn(3) turnright(90) d(100)",
                    "1:10 NoNumber; 1:1 NothingDrawn"},
        // One slip, one warning: the parts read after the comma's are its notes.
        WarningCase{"ColorCommas", "xn(3)\ncolr(0,0,255)\nforward(10)",
                    "2:7 DroppedInNumber [2:1 NoNumber, 2:1 NoNumber]"},
        WarningCase{"NumberWraps", "xn(3) d(99999999999)", "1:9 NumberWraps"},
        WarningCase{"NegativeWraps", "xn(3) lzzz(-2147483649) d(1)", "1:12 NumberWraps"},
        WarningCase{"PenNeverDown", "x d(10) hz(90)", "1:1 NothingDrawn"},
        WarningCase{"Empty", "", "1:1 NothingDrawn"},
        WarningCase{"LinesOffThePicture", "xn(1) lzzz(90) d(500) d(10) d(10)", "1:23 LinesOutside"},
        WarningCase{"CommandCutByTheEnd", "xn(3) d(10) n", "1:13 NoNumber"},
        // Line breaks as Windows writes them, and columns of text that is not all ASCII.
        WarningCase{"CrLf", "xn(3)\r\nd(10)\r\nd(1 0)\r\n", "3:4 DroppedInNumber"},
        WarningCase{"Utf8",
                    "xn(3)\n\xc5\xbe\xc3\xa9"
                    "d(1\xc3\xa9"
                    "0)",
                    "2:6 DroppedInNumber"},
        WarningCase{"NotUtf8",
                    "xn(3)\n\xe9\xe9"
                    "d(1\xff"
                    "0)",
                    "2:6 DroppedInNumber"},
        WarningCase{"BrokenUtf8",
                    "xn(3)\n\xe2\x82"
                    "d(1 0)",
                    "2:6 DroppedInNumber"},
        // The turtle is a wide character: two screen columns.
        WarningCase{"FourByteUtf8", "xn(3)\n\xf0\x9f\x90\xa2 d(1,0)", "2:7 DroppedInNumber"},
        WarningCase{"Tab", "xn(3)\n\td(1,0)", "2:12 DroppedInNumber"},
        // A byte 26 ends the script: what follows is not looked at.
        WarningCase{"EndCode", "xn(3) d(10)\x1a N(3) d(1.5)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExplainerTest, CarefulScriptsGetNoWarnings) {
    std::vector<std::string> scripts = {
        "xn(3) czzzz0)0)255) d(100) hz(90) d(100)",
        "xn(1) ho d(5) lzzz(2147483647) hz(-2147483648) d(5)",
        "xn(1) hz(90) lzzz(90) czzzz0)0)255) colr(0x0x255) d(5)",
        // Comments in upper case, digits and command words of other languages among them.
        "A SQUARE: RED PEN, TWO PIXELS WIDE.\nTURN LEFT 90 DEGREES, THEN FORWARD 100\nxn(1) d(5)",
        // Capitals that the cleaning drops where the lower-case letters run the same.
        "xPen(2) Forward(100) Right(90) Forward(100)",
        // The README's red square.
        "RED SQUARE\npen(2) colr(0x0x255)\nforward(200) right(90) forward(200) right(90)\n"
        "forward(200) right(90) forward(200) right(90)\n"};
    for (const char* example : {"square", "star", "spiral"}) {
        std::ifstream file(std::string(ZELVA_EXAMPLES) + "/" + example + ".txt", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        ASSERT_FALSE(text.str().empty()) << example;
        scripts.push_back(text.str());
    }
    for (const std::string& script : scripts) {
        EXPECT_EQ(warningsOf(script), "") << script.substr(0, 60);
    }
}

TEST(ExplainerTest, DescribesEachCommandAsWritten) {
    const Explained got = explain("xn(2)\ncolr(0x0x255)\nd(1 0) ho");
    ASSERT_EQ(got.commands.size(), 4u);

    const ExplainedCommand& pen = got.commands[0];
    EXPECT_EQ(pen.index, 1u);
    EXPECT_EQ(pen.command, Command::SetPen);
    EXPECT_EQ(pen.trigger.offset, 1u);
    EXPECT_EQ(pen.trigger.line, 1u);
    EXPECT_EQ(pen.trigger.column, 2u);
    EXPECT_EQ(pen.bytes, "n(2)");
    EXPECT_EQ(pen.numberCount, 1);
    EXPECT_EQ(pen.numbers[0], 2);
    EXPECT_EQ(pen.after.penWidth, 2);
    EXPECT_FALSE(pen.color);
    EXPECT_FALSE(pen.line);

    const ExplainedCommand& color = got.commands[1];
    EXPECT_EQ(color.command, Command::SetColor);
    EXPECT_EQ(color.trigger.line, 2u);
    EXPECT_EQ(color.trigger.column, 1u);
    EXPECT_EQ(color.bytes, "colr(0x0x255)");
    EXPECT_EQ(color.numberCount, 3);
    EXPECT_EQ(color.numbers, (std::array<std::int32_t, 3>{0, 0, 255}));
    EXPECT_EQ(color.color, 0x0000ffu);

    const ExplainedCommand& move = got.commands[2];
    EXPECT_EQ(move.index, 3u);
    EXPECT_EQ(move.bytes, "d(1 0)");
    EXPECT_EQ(move.length, 6u);
    EXPECT_EQ(move.numbers[0], 10);
    EXPECT_EQ(move.after.posY, 10.0);
    EXPECT_EQ(move.color, 0x0000ffu);
    ASSERT_TRUE(move.line);
    EXPECT_EQ(move.line->fromX, 400);
    EXPECT_EQ(move.line->fromY, 400);
    EXPECT_EQ(move.line->toX, 400);
    EXPECT_EQ(move.line->toY, 390);
    ASSERT_EQ(move.warnings.size(), 1u);
    EXPECT_EQ(placed(move.warnings[0]), "3:4 DroppedInNumber");
    EXPECT_EQ(move.warnings[0].text, "a space inside a number is dropped: the number reads 10");

    const ExplainedCommand& noTurn = got.commands[3];
    EXPECT_EQ(noTurn.command, Command::TurnRight);
    EXPECT_EQ(noTurn.bytes, "ho");
    EXPECT_EQ(noTurn.numberCount, 0);
    EXPECT_EQ(noTurn.after.heading, 90);
}

TEST(ExplainerTest, KeepsTheFirstBytesOfALongCommandAndCountsTheRest) {
    const std::string digits(100000, '7');
    const Explained got = explain("xd(" + digits + ")");
    ASSERT_EQ(got.commands.size(), 1u);
    EXPECT_EQ(got.commands[0].bytes, "d(" + digits.substr(0, ExplainedCommand::kMaxBytes - 2));
    EXPECT_TRUE(got.commands[0].bytesCut);
    EXPECT_EQ(got.commands[0].length, digits.size() + 3);
    ASSERT_EQ(got.warnings.size(), 2u);
    EXPECT_EQ(got.warnings[0].written, digits.substr(0, 32) + "...");
}

TEST(ExplainerTest, WarningTextsSayWhatWasReadAndWhatHappened) {
    const struct {
        std::string script;
        std::string text;
    } table[] = {
        {"xn(3) turnright(90)",
         "\"n\" passes over \"r\" and finds \"i\" where its number should start: the pen goes up"},
        {"xn(3) h(90)",
         "\"h\" passes over \"(9\" and starts its number inside the digits: it reads 0"},
        {"xn(3) d(12d(5)", "\"d\" ends the number of \"d\" and does not run"},
        {"xn(3) hd(5)", "\"d\" is passed over by \"h\" before its number, and does not run"},
        {"xn(2) czzzz300)0)0)", "the blue part 300 is outside 0..255: it counts as 44"},
        {"xn(3) d(99999999999)", "99999999999 is outside the 32-bit range: it wraps to 1215752191"},
        {"d(100) n(3) d(50)", "\"d\" is the first byte of the working copy, which never runs"},
        {"x N(3)", "\"N\" is upper case, which the cleaning drops: no command runs here"},
        {"x LEFT(90)", "\"LEFT\" has capitals, which the cleaning drops, so it does not turn left"},
        {"x ho(90)", "\"ho\" ends the command with no turn, and \"(90)\" after it is passed over"},
        {"xn(1) d(1e3)",
         "\"d\" reads 1: its number ends at \"e\", and \"3)\" after it is passed over"},
        {"xn(1) d(10-0)",
         "\"10-0\" reads -100: a \"-\" anywhere in a number makes all of it negative"},
        {"x n(-2) d(5)", "\"n\" reads -2, which lifts the pen, and the script draws nothing"},
        {"xn(1) d(1\xc3\xa9"
         "0)",
         "\"\xc3\xa9\" inside a number is dropped: the number reads 10"},
        {"xn(3) d(1\n0)", "a line break inside a number is dropped: the number reads 10"},
        {"x", "the script draws nothing: the pen never goes down"},
        {"xn(1) hz(180) d(500) d(10) d(10) d(10)",
         "this line lies wholly outside the 792 x 766 picture, and 2 more lines do"},
    };
    for (const auto& row : table) {
        const Explained got = explain(row.script);
        ASSERT_FALSE(got.warnings.empty()) << row.script;
        EXPECT_EQ(got.warnings[0].text, row.text) << row.script;
    }
}

// The explainer must draw what the interpreter draws: a seeded mix of every slip, with bytes the
// cleaning drops strewn in, in spans that end anywhere.
TEST(ExplainerTest, DrawsWhatTheRulesSayInSpansOfAnySize) {
    for (const std::uint32_t seed : {12345u, 1u, 2718281828u}) {
        std::string script = test::slipScript(seed, 3000);
        script += "lzzz(7";  // cut short by the end

        Turtle expectedTurtle;
        RecordingSurface expected;
        interpretByTheRules(cleaned(script), expectedTurtle, expected);
        ASSERT_GT(expected.calls().size(), 500u);
        for (const std::size_t spanSize : {kWhole, std::size_t{1}, std::size_t{7}}) {
            const Explained got = explain(script, spanSize);
            EXPECT_EQ(got.calls, expected.joined()) << seed << " in spans of " << spanSize;
            EXPECT_EQ(got.turtle.heading, expectedTurtle.state().heading) << seed;
            EXPECT_EQ(got.turtle.posX, expectedTurtle.state().posX) << seed;
            EXPECT_EQ(got.turtle.posY, expectedTurtle.state().posY) << seed;
            EXPECT_EQ(got.turtle.penWidth, expectedTurtle.state().penWidth) << seed;
            // Each command's bytes are the script's from its trigger on.
            for (const ExplainedCommand& command : got.commands) {
                ASSERT_EQ(script.substr(command.trigger.offset, command.bytes.size()),
                          command.bytes)
                    << seed << " command " << command.index;
            }
        }
    }
}

// A front end that wants only the warnings gets the same ones, from the same commands, and
// the same drawing.
TEST(ExplainerTest, CommandsWithWarningsAloneAreTheOnesNextGives) {
    std::string script = "x";
    for (int i = 0; i < 2000; ++i) {
        script += i % 7 == 0 ? "d(1.5) " : i % 11 == 0 ? "N(3)\n" : "n(1)d(3)hz(5)\r\n";
    }
    const Explained all = explain(script);
    std::vector<std::uint64_t> warned;
    for (const ExplainedCommand& command : all.commands) {
        if (!command.warnings.empty()) warned.push_back(command.index);
    }
    ASSERT_GT(warned.size(), 100u);

    MemorySource source(script);
    Explainer explainer(source);
    RecordingSurface surface;
    ExplainedCommand command;
    std::vector<std::uint64_t> got;
    while (explainer.nextWithWarnings(command, surface)) {
        ASSERT_FALSE(command.warnings.empty());
        EXPECT_EQ(command.bytes, all.commands[command.index - 1].bytes);
        got.push_back(command.index);
    }
    EXPECT_EQ(got, warned);
    EXPECT_EQ(explainer.finish(surface).size(), 0u);
    EXPECT_EQ(surface.joined(), all.calls);
}

}  // namespace
}  // namespace zelva
