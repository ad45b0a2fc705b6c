#include "runner/language/turtle.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/recording_surface.h"

namespace zelva {
namespace {

using test::RecordingSurface;

struct RoundCase {
    double value;
    std::int32_t expected;
};

class RoundToPixelTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToPixelTest, RoundsHalfToEvenAndWrapsToLow32Bits) {
    EXPECT_EQ(roundToPixel(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToPixelTest,
    ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{-0.5, 0},
                      RoundCase{-1.5, -2}, RoundCase{-2.5, -2}, RoundCase{0.49999999999999994, 0},
                      RoundCase{-7.6, -8},
                      // Beyond 32 bits: the low 32 bits, taken as signed.
                      RoundCase{2147483648.0, -2147483647 - 1}, RoundCase{4294967301.0, 5},
                      RoundCase{-4294967297.0, -1},
                      // Beyond 64 bits: still the low 32 bits of the exact integer.
                      RoundCase{1e19, -1981284352}, RoundCase{-1e19, 1981284352},
                      RoundCase{1e30, 0}, RoundCase{std::numeric_limits<double>::infinity(), 0},
                      RoundCase{-std::numeric_limits<double>::infinity(), 0},
                      RoundCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(ClientPixelTest, OriginIsAt400And400WithYUp) {
    EXPECT_EQ(clientX(0.0), 400);
    EXPECT_EQ(clientY(0.0), 400);
    EXPECT_EQ(clientX(-10.0), 390);
    EXPECT_EQ(clientY(10.0), 390);
}

TEST(ClientPixelTest, OffsetWrapsIn32Bits) {
    EXPECT_EQ(clientX(2147483647.0), -2147483647 - 1 + 399);
    EXPECT_EQ(clientY(-2147483647.0), -2147483647 - 1 + 399);
    EXPECT_EQ(clientY(2147483648.0), -2147483647 - 1 + 400);
}

TEST(ColorTest, FirstNumberIsBlueAndOnlyLow8BitsCount) {
    EXPECT_EQ(colorFromParts(255, 0, 0), 0xFF0000u);
    EXPECT_EQ(colorFromParts(0, 0, 255), 0x0000FFu);
    EXPECT_EQ(colorFromParts(0, 128, 0), 0x008000u);
    EXPECT_EQ(colorFromParts(511, 0, 0), 0xFF0000u);
    EXPECT_EQ(colorFromParts(256, -1, -256), 0x00FF00u);
}

class TurtleTest : public ::testing::Test {
protected:
    Turtle turtle;
    RecordingSurface surface;
};

TEST_F(TurtleTest, ResetPutsTheTurtleAtTheOriginHeadingUpWithThePenUp) {
    Turtle moved(TurtleState{7, 3.5, -2.0, 4});
    moved.reset();
    EXPECT_EQ(moved.state().heading, 90);
    EXPECT_EQ(moved.state().posX, 0.0);
    EXPECT_EQ(moved.state().posY, 0.0);
    EXPECT_EQ(moved.state().penWidth, 0);
}

TEST_F(TurtleTest, MoveWithThePenUpChangesThePositionAndDrawsNothing) {
    turtle.move(100, surface);
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_EQ(clientY(turtle.state().posY), 300);
}

TEST_F(TurtleTest, PenDownThenMoveDrawsUpTheWindow) {
    turtle.setPen(1, surface);
    turtle.move(100, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 1; moveTo 400 400; lineTo 400 300");
}

TEST_F(TurtleTest, TurnsChangeTheDirectionOfTheNextMove) {
    turtle.setPen(1, surface);
    turtle.turnRight(90);
    turtle.move(100, surface);
    turtle.reset();
    turtle.setPen(1, surface);
    turtle.turnLeft(90);
    turtle.move(-50, surface);
    EXPECT_EQ(surface.joined(),
              "setPenWidth 1; moveTo 400 400; lineTo 500 400; setPenWidth 1; moveTo 400 400; "
              "lineTo 450 400");
}

TEST_F(TurtleTest, SquareClosesAndNegativeHeadingsPointLikeTheirPositiveTwins) {
    turtle.setPen(1, surface);
    for (int side = 0; side < 4; ++side) {
        turtle.move(100, surface);
        turtle.turnRight(90);
    }
    EXPECT_EQ(surface.joined(),
              "setPenWidth 1; moveTo 400 400; lineTo 400 300; moveTo 400 300; lineTo 500 300; "
              "moveTo 500 300; lineTo 500 400; moveTo 500 400; lineTo 400 400");
    EXPECT_EQ(turtle.state().heading, -270);
}

TEST_F(TurtleTest, MoveOfZeroDrawsFromThePointToItself) {
    turtle.setPen(2, surface);
    turtle.move(0, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 2; moveTo 400 400; lineTo 400 400");
}

TEST_F(TurtleTest, PenValueOfZeroOrBelowLiftsThePenAndKeepsTheSurfaceWidth) {
    turtle.setPen(-5, surface);
    turtle.move(10, surface);
    turtle.setPen(0, surface);
    turtle.move(10, surface);
    turtle.setPen(3, surface);
    turtle.move(10, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 3; moveTo 400 380; lineTo 400 370");
}

TEST_F(TurtleTest, FortyFiveDegreeMovesAccumulateTheFractionalPosition) {
    turtle.turnRight(45);
    turtle.setPen(1, surface);
    for (int step = 0; step < 6; ++step) turtle.move(1, surface);
    EXPECT_EQ(surface.joined(),
              "setPenWidth 1; "
              "moveTo 400 400; lineTo 401 399; moveTo 401 399; lineTo 401 399; "
              "moveTo 401 399; lineTo 402 398; moveTo 402 398; lineTo 403 397; "
              "moveTo 403 397; lineTo 404 396; moveTo 404 396; lineTo 404 396");
}

// At heading 60 the extended-precision cosine puts x' at exactly d/2 for odd d: a tie that
// goes to the even neighbour. Plain doubles would land one pixel further right for d = 1, 5, 9.
TEST_F(TurtleTest, HeadingSixtyGivesExactTiesThatRoundToEven) {
    for (std::int32_t d : {1, 3, 5, 7, 9, 11}) {
        turtle.reset();
        turtle.turnRight(30);
        turtle.move(d, surface);
        EXPECT_EQ(turtle.state().posX, d / 2.0) << d;
        const std::int32_t half = d / 2;
        EXPECT_EQ(roundToPixel(turtle.state().posX), half % 2 == 0 ? half : half + 1) << d;
    }
    turtle.reset();
    surface.clear();
    turtle.turnRight(30);
    turtle.setPen(1, surface);
    turtle.move(1, surface);
    EXPECT_EQ(surface.joined(), "setPenWidth 1; moveTo 400 400; lineTo 400 399");
}

// Far from 0 the x87 reduces the angle with its own pi (66 bits), and the cosine and sine of
// the C library, which reduce exactly, differ in the last bits: at headings 30, 60, 120 ...
// degrees past a multiple of 360 an odd distance puts one coordinate at a tie, or a hair off
// it, and the line's end a pixel apart. The expected ends were worked out apart from the
// processor too: the true cosine and sine of the angle reduced with pi to 66 bits (in 300-bit
// arithmetic) land on the same pixels. cosl and sinl would draw to the ends in the comments.
struct FarHeadingCase {
    std::int32_t heading;
    std::int32_t distance;
    const char* lineTo;
};

class FarHeadingTest : public ::testing::TestWithParam<FarHeadingCase> {};

TEST_P(FarHeadingTest, LandsWhereTheX87PutsIt) {
    const auto& c = GetParam();
    Turtle turtle;
    RecordingSurface surface;
    turtle.turnLeft(static_cast<std::int32_t>(static_cast<std::uint32_t>(c.heading) - 90u));
    turtle.setPen(1, surface);
    turtle.move(c.distance, surface);
    EXPECT_EQ(surface.joined(), std::string("setPenWidth 1; moveTo 400 400; ") + c.lineTo)
        << "heading " << c.heading << ", distance " << c.distance;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FarHeadingTest,
    ::testing::Values(FarHeadingCase{81240, 9, "lineTo 396 408"},       // cosl/sinl: 395 408
                      FarHeadingCase{81300, 5, "lineTo 403 404"},       // cosl/sinl: 402 404
                      FarHeadingCase{40470, 7, "lineTo 394 397"},       // cosl/sinl: 394 396
                      FarHeadingCase{366690, 3, "lineTo 397 402"},      // cosl/sinl: 397 401
                      FarHeadingCase{1802400, 7, "lineTo 397 406"},     // cosl/sinl: 396 406
                      FarHeadingCase{21609150, 1, "lineTo 399 400"},    // cosl/sinl: 399 399
                      FarHeadingCase{-68700, 7, "lineTo 404 394"},      // cosl/sinl: 403 394
                      FarHeadingCase{-1079250, 13, "lineTo 411 394"},   // cosl/sinl: 411 393
                      FarHeadingCase{-1799988420, 1, "lineTo 401 399"}  // cosl/sinl: 400 399
                      ),
    [](const auto& info) {
        const std::int32_t heading = info.param.heading;
        return (heading < 0 ? "Minus" : "") + std::to_string(std::abs(std::int64_t{heading}));
    });

TEST_F(TurtleTest, HeadingNinetyHasNoSidewaysDriftOverLongWalks) {
    for (int step = 0; step < 1000; ++step) turtle.move(1000, surface);
    EXPECT_EQ(roundToPixel(turtle.state().posX), 0);
    EXPECT_EQ(turtle.state().posY, 1000000.0);
}

TEST_F(TurtleTest, HeadingsThatShareAKeptDirectionStillMoveTheirOwnWay) {
    // Headings 2^20 apart share a place among the directions the turtle keeps (in any table of
    // up to 2^20 places); taking turns between them, each must move as a fresh turtle does.
    const std::int32_t headings[] = {7, 7 + (1 << 20), 7 - (1 << 20), 7 + (1 << 30), -2147483641};
    for (int round = 0; round < 2; ++round) {
        for (const std::int32_t heading : headings) {
            // From 90 to `heading`, wrapping as the turtle does.
            const auto turn = static_cast<std::int32_t>(static_cast<std::uint32_t>(heading) - 90u);
            turtle.reset();
            turtle.turnLeft(turn);
            turtle.move(1000, surface);
            Turtle fresh;
            fresh.turnLeft(turn);
            fresh.move(1000, surface);
            EXPECT_EQ(turtle.state().posX, fresh.state().posX) << heading;
            EXPECT_EQ(turtle.state().posY, fresh.state().posY) << heading;
        }
    }
}

TEST_F(TurtleTest, MovesInEverNewHeadingsMoveAsAFreshTurtleDoes) {
    // Tens of thousands of headings met once each: the kept directions change hands (and the
    // table that keeps them grows) on the way; each move must still go where a turtle that
    // knows no direction yet would go.
    for (int step = 0; step < 70000; ++step) {
        turtle.turnLeft(7);
        const TurtleState before = turtle.state();
        turtle.move(3, surface);
        if (step % 499 == 0 || (step > 65500 && step < 65600)) {
            Turtle fresh(before);
            fresh.move(3, surface);
            ASSERT_EQ(turtle.state().posX, fresh.state().posX) << step;
            ASSERT_EQ(turtle.state().posY, fresh.state().posY) << step;
        }
    }
    // Back over headings met before the table grew.
    for (int step = 0; step < 2000; ++step) {
        turtle.turnRight(7 * 17);
        const TurtleState before = turtle.state();
        turtle.move(3, surface);
        Turtle fresh(before);
        fresh.move(3, surface);
        ASSERT_EQ(turtle.state().posX, fresh.state().posX) << step;
        ASSERT_EQ(turtle.state().posY, fresh.state().posY) << step;
    }
}

TEST_F(TurtleTest, HeadingWrapsIn32Bits) {
    turtle.turnLeft(2147483647);
    EXPECT_EQ(turtle.state().heading, -2147483647 - 1 + 89);
    turtle.reset();
    turtle.turnRight(-2147483647 - 1);
    EXPECT_EQ(turtle.state().heading, -2147483647 - 1 + 90);
}

TEST_F(TurtleTest, PositionsFarBeyondThe32BitRangeKeepDrawingWithWrappedPixels) {
    turtle.setPen(1, surface);
    turtle.turnRight(90);
    for (int step = 0; step < 3; ++step) turtle.move(2147483647, surface);
    // After three moves x is 3 * (2^31 - 1): its low 32 bits as a signed number, plus 400.
    EXPECT_EQ(surface.calls().back(), "lineTo -2147483251 400");
}

// Beyond the 64-bit range no script of realistic size gets there (it takes more than 2^32
// moves), so the turtle starts there. The expectations are the low 32 bits of the exact
// integers, worked out apart from the program: 10^19 = 2328306436 * 2^32 + 2313682944, so
// R(1e19) = 2313682944 - 2^32 = -1981284352; 10^19 + 2147483647 rounds to the double
// 10000000002147483648, whose low 32 bits are 2147483648 more.
struct FarMoveCase {
    const char* name;
    double posX;
    double posY;
    std::int32_t heading;
    std::int32_t distance;
    std::string calls;
};

class FarPositionTest : public ::testing::TestWithParam<FarMoveCase> {};

TEST_P(FarPositionTest, DrawsAtTheLow32BitsOfTheExactInteger) {
    const auto& c = GetParam();
    Turtle turtle(TurtleState{c.heading, c.posX, c.posY, 1});
    RecordingSurface surface;
    turtle.move(c.distance, surface);
    EXPECT_EQ(surface.joined(), c.calls);
}

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kMaxDouble = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, FarPositionTest,
    ::testing::Values(
        FarMoveCase{"TenToTheNineteen", 1e19, -1e19, 0, 2147483647,
                    "moveTo -1981283952 -1981283952; lineTo 166199696 -1981283952"},
        // Just past the 64-bit range, where R can no longer convert through a 64-bit integer.
        FarMoveCase{"JustPastTwoToThe63", kTwo63 + 4096, -(kTwo63 + 4096), 90, 0,
                    "moveTo 4496 4496; lineTo 4496 4496"},
        FarMoveCase{"MultiplesOfTwoToThe32LandOnTheOrigin", 0x1p70, kTwo63, 90, 0,
                    "moveTo 400 400; lineTo 400 400"},
        // So far out that a move of 2^31 - 1 changes nothing the double can hold.
        FarMoveCase{"LargestDouble", kMaxDouble, -kMaxDouble, 180, 2147483647,
                    "moveTo 400 400; lineTo 400 400"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurtleTest, ColorIsSetWhetherThePenIsUpOrDown) {
    turtle.setColor(255, 0, 0, surface);
    turtle.setColor(0, 0, 255, surface);
    EXPECT_EQ(surface.joined(), "setPenColor 0xff0000; setPenColor 0x0000ff");
}

}  // namespace
}  // namespace zelva
