/*
 * Runs interpret() over small scripts and checks the drawing calls and the turtle's final state. A
 * script goes into a MemorySource, which hands it out in spans of a chosen size. interpret() then
 * drives a new Turtle and a RecordingSurface, whose calls are joined into one string to compare.
 * Expected results come from strings written by hand, from arithmetic modulo 2^32 and from a
 * reference interpreter run on random scripts. Most scripts run at several span sizes, since where
 * a span ends must not change the result. The last test reads a real file through CharReader
 * instead.
 */
#include "runner/language/interpreter.h"

#include <cstddef>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "runner/files/char_reader.h"
#include "runner/language/turtle.h"
#include "tests/support/memory_source.h"
#include "tests/support/random_script.h"
#include "tests/support/recording_surface.h"
#include "tests/support/reference_interpreter.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::RecordingSurface;
using test::ScratchDir;

// What one run leaves behind. Turns and pen changes alone draw nothing, so the turtle's state is
// kept beside the calls.
struct Interpreted {
    std::string calls;
    TurtleState turtle;
};

// As a span size this is larger than a script can be, so the whole working copy comes in one span.
constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

// A working copy in memory, handed to the interpreter in spans of `spanSize` bytes.
Interpreted interpretBytes(const std::string& workingCopy, std::size_t spanSize = kWhole) {
    MemorySource source(workingCopy, spanSize);
    // A new turtle for each run: the expected values count on it starting at 400 400 with heading
    // 90 and the pen up.
    Turtle turtle;
    RecordingSurface surface;
    interpret(source, turtle, surface);
    return {surface.joined(), turtle.state()};
}

struct ScriptCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    std::string workingCopy;
    // The calls in order, separated by "; ". Empty means that the script must draw nothing at all.
    std::string calls;
};

class InterpreterCallsTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(InterpreterCallsTest, DrawsExactlyTheseCalls) {
    // Wherever the spans end, also inside a command or a number, the calls are the same.
    for (const std::size_t spanSize : {kWhole, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        EXPECT_EQ(interpretBytes(GetParam().workingCopy, spanSize).calls, GetParam().calls)
            << GetParam().workingCopy << " in spans of " << spanSize;
    }
}

// A move of 100 from the start with the pen down. Heading 90 points up the picture, where y falls:
// 400 - 100 = 300.
const std::string kDown100 = "setPenWidth 1; moveTo 400 400; lineTo 400 300";

// A trigger byte skips a fixed count of bytes (one for "d" and "n", two for "h", four for "l" and
// "c"), then reads its number up to and including the first byte that is neither digit nor minus.
// In "d(12d(5)" the second "d" ends the 12 and is lost, so y becomes 400 - 12 = 388. In "h(90)"
// the skip takes "(9", which leaves a turn of 0. A color reads three numbers, the first into the
// highest byte: 511, -1 and 256 keep their low 8 bits as ff, ff and 00.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InterpreterCallsTest,
    ::testing::Values(
        ScriptCase{"Empty", "", ""}, ScriptCase{"OneByte", "n", ""},
        ScriptCase{"FirstByteIsNeverDispatched", "n(1)d(100)", ""},
        ScriptCase{"PenUpMoveDrawsNothing", "xd(100)", ""},
        ScriptCase{"PenDownMove", "xn(1)d(100)", kDown100},
        ScriptCase{"NegativeMove", "xn(1)d(-50)", "setPenWidth 1; moveTo 400 400; lineTo 400 450"},
        ScriptCase{"MinusAnywhereInTheNumber", "xn(1)d(5-0)",
                   "setPenWidth 1; moveTo 400 400; lineTo 400 450"},
        ScriptCase{"SeveralMinusesCountAsOne", "xn(1)d(--5--0)",
                   "setPenWidth 1; moveTo 400 400; lineTo 400 450"},
        ScriptCase{"NegativePenLiftsIt", "xn(-2)d(10)", ""},
        ScriptCase{"TriggersInsideWords", "xpen(1)forward(100)", kDown100},
        ScriptCase{"TurnRightSkipsTwo", "xn(1)hz(90)d(100)",
                   "setPenWidth 1; moveTo 400 400; lineTo 500 400"},
        ScriptCase{"HoIsNoTurn", "xn(1)ho(90)d(100)", kDown100},
        ScriptCase{"TurnRightNumberStartsAtTheThirdByte", "xn(1)h(90)d(100)", kDown100},
        ScriptCase{"TurnLeftSkipsFour", "xn(1)lzzz(90)d(100)",
                   "setPenWidth 1; moveTo 400 400; lineTo 300 400"},
        ScriptCase{"ColorBlue", "xczzzz255)0)0)", "setPenColor 0xff0000"},
        ScriptCase{"ColorOffersTheParenToTheFirstNumber", "xczzzz(255)0)0)",
                   "setPenColor 0x00ff00"},
        ScriptCase{"ColorKeepsLow8Bits", "xczzzz511)-1)256)", "setPenColor 0xffff00"},
        ScriptCase{"ByteEndingANumberIsConsumed", "xn(1)d(12d(5)",
                   "setPenWidth 1; moveTo 400 400; lineTo 400 388"},
        ScriptCase{"SkippedBytesAreNeverDispatched", "xn(1)dd50)",
                   "setPenWidth 1; moveTo 400 400; lineTo 400 350"},
        ScriptCase{"NumberCutByTheEnd", "xn(1)d(7",
                   "setPenWidth 1; moveTo 400 400; lineTo 400 393"},
        ScriptCase{"CommandCutRightAfterItsTrigger", "xn(1)d",
                   "setPenWidth 1; moveTo 400 400; lineTo 400 400"},
        ScriptCase{"FinalCSetsBlack", "xczzzz255)0)0)c",
                   "setPenColor 0xff0000; setPenColor 0x000000"},
        ScriptCase{"LeadingZerosDoNoHarm", "xn(0001)d(000100)", kDown100},
        ScriptCase{"NumberWrapsModulo2To32", "xn(1)d(4294967297)",
                   "setPenWidth 1; moveTo 400 400; lineTo 400 399"},
        ScriptCase{"UpperCaseIsNoTrigger", "xN(1)D(100)", ""},
        ScriptCase{"ByteTwentySixEndsTheWorkingCopy",
                   "xn(1)d(100\x1a"
                   "0)d(5)",
                   kDown100},
        ScriptCase{"HighBytesArePassedOver",
                   "x\xe8n(1)\xff"
                   "d(100)",
                   kDown100}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger that is the last byte still runs, with 0 as its number. The pen goes from 3 back to 0,
// while the turtle turned from 90 to 0 stays at 0 after a further turn by nothing.
TEST(InterpreterTest, FinalTriggersRunWithZeros) {
    EXPECT_EQ(interpretBytes("xn(3)n").turtle.penWidth, 0);
    EXPECT_EQ(interpretBytes("xhz(90)h").turtle.heading, 0);
    EXPECT_EQ(interpretBytes("xhz(90)l").turtle.heading, 0);
}

TEST(InterpreterTest, ThousandsOfDigitsWrapWithoutError) {
    // The value modulo 2^32, computed digit by digit as the rule says.
    std::string digits = "1" + std::string(4000, '0') + "7";
    std::uint32_t expected = 0;
    // Unsigned arithmetic wraps modulo 2^32 by definition; in a signed type the same overflow
    // would be undefined.
    for (char c : digits) expected = expected * 10u + static_cast<std::uint32_t>(c - '0');
    const auto result = interpretBytes("xhz(" + digits + ")");
    EXPECT_EQ(result.turtle.heading, static_cast<std::int32_t>(90u - expected));
}

TEST(InterpreterTest, NumbersWithBytesToSpareReadAsDigitByDigit) {
    // With 16 bytes or more at hand, short numbers are read several bytes at once; spans of one
    // byte take the digit-by-digit way. Both must give the rule's value and consume the byte
    // that ends the number, whatever that byte is.
    const std::string numbers[] = {"",
                                   "0",
                                   "7",
                                   "-7",
                                   "42",
                                   "359",
                                   "-300",
                                   "-0",
                                   "12345678",
                                   "-12345678",
                                   "99999999",
                                   "123456789",
                                   "-98765432",
                                   "1234567",
                                   "-1234567",
                                   "4294967297",
                                   "5-0",
                                   "--5",
                                   "-",
                                   "1-",
                                   "0000000000000001",
                                   "1234567890123456",
                                   "-123456789012345",
                                   "12345678901234567890"};
    // "/" and ":" stand right beside the digits in ASCII, "," and "." right beside the minus, so a
    // range check that is off by one shows here. The two bytes above 127 would be negative as
    // signed chars.
    const std::string enders[] = {")", "d", "/", ":", ",", ".", "*", "?", "\xfa", "\xff", " "};
    for (const std::string& number : numbers) {
        std::uint32_t value = 0;
        bool negative = false;
        for (char c : number) {
            // A minus sets the sign wherever it stands and adds no digit, so "5-0" is -50 and a
            // lone "-" is 0.
            if (c == '-')
                negative = true;
            else
                value = value * 10u + static_cast<std::uint32_t>(c - '0');
        }
        // The start heading 90 less the closing turn of 1 gives 89, from which the number is
        // subtracted. For "-7" that is 89 + 7 = 96, and for "42" it is 47.
        const auto expected = static_cast<std::int32_t>(89u - (negative ? 0u - value : value));
        for (const std::string& ender : enders) {
            // The ender is consumed: were the "d" dispatched, it would swallow the next turn.
            const std::string script = "xhz(" + number + ender + "hz(1)" + std::string(20, ' ');
            // The 20 spaces at the script's end leave more than 16 bytes after the start of either
            // number, so the whole span allows the fast way even for the last turn.
            for (const std::size_t spanSize : {kWhole, std::size_t{1}}) {
                EXPECT_EQ(interpretBytes(script, spanSize).turtle.heading, expected)
                    << script << " in spans of " << spanSize;
            }
        }
    }
}

// The interpreter against the rules read literally (the reference interpreter): scripts that
// mix every command with bytes between them, numbers of every shape (wrapping, minus signs
// anywhere, none at all), commands cut short by the end, and the end code in the middle, handed
// out in spans that end anywhere, inside commands and numbers too.
struct OracleRow {
    std::uint32_t seed;
    // Puts byte 26 between the two random parts. What follows it, the cut command at the end
    // included, must then have no effect.
    bool endCodeInside;
};

class InterpreterOracleTest : public ::testing::TestWithParam<OracleRow> {};

TEST_P(InterpreterOracleTest, DrawsWhatTheRulesSayInSpansOfAnySize) {
    const char* pieces[] = {"d(120)",
                            "d(-75)",
                            "hz(33)",
                            "lzzz(271)",
                            "ho(90)",
                            "n(2)",
                            "n(0)",
                            "n(1)",
                            "czzzz1)2)3)",
                            " ",
                            "\n",
                            "d(5-5)",
                            "hz(--7)",
                            "lzzz(123456789)",
                            "d(0)",
                            "hz(4294967)",
                            "lzzz()",
                            "d(",
                            "dd(9)",
                            "d(99999999999)",
                            "n(-5)",
                            "czzzz300)0)",
                            "hz(1234567890123)",
                            "lzzz(-2147483648)",
                            "hd(3)",
                            "d(12d(5)",
                            "x"};
    const OracleRow& row = GetParam();
    // The seed fixes the choice of pieces, so a failing row can be run again with the same script.
    test::RandomScript random(pieces, row.seed);
    // The first byte is never dispatched, so this "x" keeps the first random piece from losing its
    // trigger.
    std::string script = "x";
    random.append(script, 3001);
    if (row.endCodeInside) script += '\x1a';
    random.append(script, 999);
    script += "lzzz(7";  // cut short by the end

    Turtle expectedTurtle;
    RecordingSurface expected;
    interpretByTheRules(script, expectedTurtle, expected);
    // Guards the comparison below: a script that hardly draws would let two wrong interpreters
    // agree. ASSERT stops the test here, before the spans are tried.
    ASSERT_GT(expected.calls().size(), 1000u);
    // One byte cuts every command and number; 7 and 33 are odd, so the cuts drift through the
    // pieces instead of falling at the same places.
    for (const std::size_t spanSize : {kWhole, std::size_t{1}, std::size_t{7}, std::size_t{33}}) {
        const Interpreted got = interpretBytes(script, spanSize);
        EXPECT_EQ(got.calls, expected.joined()) << "in spans of " << spanSize;
        EXPECT_EQ(got.turtle.heading, expectedTurtle.state().heading) << spanSize;
        EXPECT_EQ(got.turtle.posX, expectedTurtle.state().posX) << spanSize;
        EXPECT_EQ(got.turtle.posY, expectedTurtle.state().posY) << spanSize;
        EXPECT_EQ(got.turtle.penWidth, expectedTurtle.state().penWidth) << spanSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, InterpreterOracleTest,
                         ::testing::Values(OracleRow{12345, false}, OracleRow{1, false},
                                           OracleRow{2718281828u, false}, OracleRow{7, true}));

// The script has 5 + 200000 * 9 bytes, about 1.8 MB.
TEST(InterpreterTest, CommandsSpanningTheFileReadersBuffersReadTheSameAsShortFiles) {
    // Enough moves to cross several of the file reader's buffers.
    ScratchDir dir;
    std::string script = "xn(1)";
    // A move by 0 draws in place, so each round adds the same two calls whatever the heading is by
    // then.
    for (int i = 0; i < 200000; ++i) script += "hz(1)d(0)";
    dir.write("copy.txt", script);
    Turtle turtle;
    RecordingSurface surface;
    // The bare name is looked up in the current directory, which has to be the scratch folder
    // here.
    CharReader reader("copy.txt");
    interpret(reader, turtle, surface);
    // The heading is not brought back into a full circle: 200000 turns to the right by 1 leave
    // -199910.
    EXPECT_EQ(turtle.state().heading, 90 - 200000);
    // One pen call of 13 characters and 200000 pairs of 32 make 6400013. A command lost or read
    // twice at a buffer's edge would change the heading or this length.
    EXPECT_EQ(surface.joined().size(),
              std::string("setPenWidth 1").size() +
                  200000 * std::string("; moveTo 400 400; lineTo 400 400").size());
}

}  // namespace
}  // namespace zelva
