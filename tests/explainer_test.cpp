/*
 * Runs scripts through the explainer and checks what it reports of each command, what it draws and
 * what it warns of. explain() takes a script to its end and gathers the commands, warnings,
 * drawing calls and final turtle, which the tests then judge. The expected results come from a
 * corpus of slips, from values written out by hand, or from a reference interpreter that is given
 * the script already cleaned. The last test also drives an explainer through nextWithWarnings()
 * and holds it against a run of explain().
 */
#include "runner/diagnostics/explainer.h"

#include <cstddef>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "runner/cleaning/script_cleaner.h"
#include "runner/language/turtle.h"
#include "tests/support/memory_source.h"
#include "tests/support/recording_surface.h"
#include "tests/support/reference_interpreter.h"
#include "tests/support/slip_corpus.h"
#include "tests/support/slip_scripts.h"

namespace zelva {
namespace {

using test::RecordingSurface;

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

struct Explained {
    std::vector<ExplainedCommand> commands;
    std::vector<Warning> warnings;  // those of the commands, then those of the whole run
    std::string calls;
    TurtleState turtle;
};

// Calls next() until it returns false and only then finish(), which gives the warnings about the
// run as a whole. `command` is filled anew by each call, so a copy is kept. The turtle is read
// last, when the whole script has run.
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

// The bytes that the reference interpreter gets: all up to the first 0x1a, less those that
// isKeptByte() rejects. The explainer is given the raw script instead and has to reach the same
// drawing.
std::string cleaned(const std::string& script) {
    std::string out;
    for (const char c : script) {
        if (c == '\x1a') break;
        // Without the cast, a byte from 0x80 up would be negative where char is signed.
        if (isKeptByte(static_cast<std::uint8_t>(c))) out += c;
    }
    return out;
}

// Each slip of the corpus (and each careful script) warned of where the warning must point, of
// its kind, with its notes, in its words.
TEST(ExplainerTest, PointsAtEachSlipAndSaysWhatHappened) {
    for (const test::Slip& slip : test::slipCorpus()) {
        SCOPED_TRACE(slip.name);
        const Explained got = explain(slip.script);
        EXPECT_EQ(test::kindsOf(got.warnings), slip.kinds);
        EXPECT_EQ(test::toldOf(got.warnings), slip.told);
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
    // A pen command neither sets a colour nor draws, so both stay empty. The move below has both,
    // its colour being the one that the command before it set.
    EXPECT_FALSE(pen.color);
    EXPECT_FALSE(pen.line);

    const ExplainedCommand& color = got.commands[1];
    EXPECT_EQ(color.command, Command::SetColor);
    EXPECT_EQ(color.trigger.line, 2u);
    EXPECT_EQ(color.trigger.column, 1u);
    EXPECT_EQ(color.bytes, "colr(0x0x255)");
    EXPECT_EQ(color.numberCount, 3);
    EXPECT_EQ(color.numbers, (std::array<std::int32_t, 3>{0, 0, 255}));
    // The numbers come as blue, green, red and the colour is 0x00BBGGRR, so 0, 0, 255 gives
    // 0x0000ff.
    EXPECT_EQ(color.color, 0x0000ffu);

    const ExplainedCommand& move = got.commands[2];
    EXPECT_EQ(move.index, 3u);
    EXPECT_EQ(move.bytes, "d(1 0)");
    // The length counts the dropped space too: six bytes as written, though the number reads 10.
    EXPECT_EQ(move.length, 6u);
    EXPECT_EQ(move.numbers[0], 10);
    // The turtle's y grows upwards from 0, while the line's y grows downwards from 400: 10 steps
    // up end at 400 - 10 = 390.
    EXPECT_EQ(move.after.posY, 10.0);
    EXPECT_EQ(move.color, 0x0000ffu);
    ASSERT_TRUE(move.line);
    EXPECT_EQ(move.line->fromX, 400);
    EXPECT_EQ(move.line->fromY, 400);
    EXPECT_EQ(move.line->toX, 400);
    EXPECT_EQ(move.line->toY, 390);
    ASSERT_EQ(move.warnings.size(), 1u);
    // Column 4 is the space itself, after "d", "(" and "1", not the trigger at column 1.
    EXPECT_EQ(test::kindsOf({move.warnings[0]}), "3:4 DroppedInNumber");
    EXPECT_EQ(move.warnings[0].text, "a space inside a number is dropped: the number reads 10");

    const ExplainedCommand& noTurn = got.commands[3];
    // A turn that finds no number is still listed as a command, with a count of 0, and leaves the
    // heading as it was.
    EXPECT_EQ(noTurn.command, Command::TurnRight);
    EXPECT_EQ(noTurn.bytes, "ho");
    EXPECT_EQ(noTurn.numberCount, 0);
    EXPECT_EQ(noTurn.after.heading, 90);
}

TEST(ExplainerTest, KeepsTheFirstBytesOfALongCommandAndCountsTheRest) {
    const std::string digits(100000, '7');
    const Explained got = explain("xd(" + digits + ")");
    ASSERT_EQ(got.commands.size(), 1u);
    // "d(" takes two of the kept bytes, which leaves kMaxBytes - 2 for digits. The full length is
    // the digits plus "d", "(" and ")".
    EXPECT_EQ(got.commands[0].bytes, "d(" + digits.substr(0, ExplainedCommand::kMaxBytes - 2));
    EXPECT_TRUE(got.commands[0].bytesCut);
    EXPECT_EQ(got.commands[0].length, digits.size() + 3);
    ASSERT_EQ(got.warnings.size(), 2u);
    // A warning shortens the number on its own terms: 32 digits, then "...".
    EXPECT_EQ(got.warnings[0].written, digits.substr(0, 32) + "...");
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
        // Two empty drawings would be equal as well, so the script has to draw enough for the
        // comparison to mean something.
        ASSERT_GT(expected.calls().size(), 500u);
        // Spans of one byte put a boundary between any two bytes; spans of 7 let it fall at
        // varying places within the commands.
        for (const std::size_t spanSize : {kWhole, std::size_t{1}, std::size_t{7}}) {
            const Explained got = explain(script, spanSize);
            EXPECT_EQ(got.calls, expected.joined()) << seed << " in spans of " << spanSize;
            // The state is compared exactly, without a tolerance, so even a difference in rounding
            // fails.
            EXPECT_EQ(got.turtle.heading, expectedTurtle.state().heading) << seed;
            EXPECT_EQ(got.turtle.posX, expectedTurtle.state().posX) << seed;
            EXPECT_EQ(got.turtle.posY, expectedTurtle.state().posY) << seed;
            EXPECT_EQ(got.turtle.penWidth, expectedTurtle.state().penWidth) << seed;
            // Each command's bytes are the script's from its trigger on.
            for (const ExplainedCommand& command : got.commands) {
                // Offsets count bytes of the raw script, and a command's bytes include those that
                // cleaning drops, so both are checked against `script` and not against its cleaned
                // form.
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
        // The first test wins where both fit, as at i = 77. "d(1.5) " comes at 0, 7, ..., 1995,
        // that is 286 times, which mixes commands that warn among plain ones.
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
        // Indexes start at 1 and also count the commands passed over, so index - 1 finds the same
        // command in the full list.
        EXPECT_EQ(command.bytes, all.commands[command.index - 1].bytes);
        got.push_back(command.index);
    }
    EXPECT_EQ(got, warned);
    EXPECT_EQ(explainer.finish(surface).size(), 0u);
    // Commands that nextWithWarnings() passes over must still be run and drawn, or calls would be
    // lacking here.
    EXPECT_EQ(surface.joined(), all.calls);
}

}  // namespace
}  // namespace zelva
