/*
 * Draws lines on a canvas and reads single pixels back from its image to see what was inked. Tests
 * make a canvas of their own, so pen, picture and dirty rectangle start afresh. A table of extreme
 * lines, with ends as far out as an int goes and pens up to INT_MAX wide, names points that must
 * be inked and points that must stay white. The last tests follow state across calls: growing
 * keeps the picture, clearing keeps the pen, and taking the dirty rectangle empties it.
 */
#include "canvas/raster_canvas.h"

#include <climits>
#include <new>

#include <gtest/gtest.h>

namespace zelva {
namespace {

// Anything but pure white counts as ink, so a faintly blended edge pixel would count too. The
// point has to lie inside the image, as QImage gives no defined colour outside it.
bool painted(RasterCanvas& canvas, int x, int y) {
    return canvas.image().pixel(x, y) != qRgb(255, 255, 255);
}

// Moves first, so a line does not start where the one before it ended.
void line(RasterCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

TEST(RasterCanvasTest, StartsWhiteAtTheClientSizeWithABlackPenOfWidthOne) {
    RasterCanvas canvas;
    EXPECT_EQ(canvas.image().size(), QSize(792, 766));
    EXPECT_EQ(canvas.image().pixel(0, 0), qRgb(255, 255, 255));
    // Drawn upwards, from row 400 to row 300, and both end rows must be black. The columns beside
    // it and row 299 past its end must stay white, which pins the width to one pixel.
    line(canvas, 400, 400, 400, 300);
    for (int y = 300; y <= 400; ++y) ASSERT_EQ(canvas.image().pixel(400, y), qRgb(0, 0, 0)) << y;
    EXPECT_FALSE(painted(canvas, 399, 350));
    EXPECT_FALSE(painted(canvas, 401, 350));
    EXPECT_FALSE(painted(canvas, 400, 299));
}

// This is the reverse of qRgb's order, where red is the high byte of the three: 0xFF0000 has to
// come out blue. A green line alone would not show a swap, as green is the middle byte either way.
TEST(RasterCanvasTest, ColorValuesHaveRedInTheLowByte) {
    RasterCanvas canvas;
    canvas.setPenColor(0x0000FF);
    line(canvas, 10, 10, 20, 10);
    canvas.setPenColor(0xFF0000);
    line(canvas, 10, 20, 20, 20);
    canvas.setPenColor(0x00FF00);
    line(canvas, 10, 30, 20, 30);
    EXPECT_EQ(canvas.image().pixel(15, 10), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.image().pixel(15, 20), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.image().pixel(15, 30), qRgb(0, 255, 0));
}

TEST(RasterCanvasTest, WideLinesHaveRoundEnds) {
    RasterCanvas canvas;
    canvas.setPenWidth(9);
    line(canvas, 100, 100, 200, 100);
    // Half of 9 is 4.5, so the line around row 100 inks rows 96 to 104 and row 94 is clearly
    // outside.
    EXPECT_TRUE(painted(canvas, 150, 96));
    EXPECT_TRUE(painted(canvas, 150, 104));
    EXPECT_FALSE(painted(canvas, 150, 94));
    EXPECT_TRUE(painted(canvas, 96, 100)) << "the round end reaches past the start";
    // The corner is 4 pixels from the end both ways, about 5.7 in a straight line, which is beyond
    // the radius of 4.5.
    EXPECT_FALSE(painted(canvas, 96, 96)) << "but not into the corner a square end would fill";
}

TEST(RasterCanvasTest, LinesOfNoLengthLeaveADotAsWideAsThePen) {
    RasterCanvas canvas;
    line(canvas, 100, 100, 100, 100);
    EXPECT_TRUE(painted(canvas, 100, 100));
    EXPECT_FALSE(painted(canvas, 101, 100));
    canvas.setPenWidth(9);
    line(canvas, 300, 300, 300, 300);
    // The same round end a line of that width has.
    for (QPoint p : {QPoint(300, 300), QPoint(303, 300), QPoint(297, 300), QPoint(300, 303),
                     QPoint(300, 297)}) {
        EXPECT_TRUE(painted(canvas, p.x(), p.y())) << p.x() << "," << p.y();
    }
    // With a radius of 4.5, points 3 away are inked and points 5 away are not. (304, 304) is about
    // 5.7 away, so it would be inked only if the dot were square.
    for (QPoint p : {QPoint(305, 300), QPoint(300, 305), QPoint(295, 300), QPoint(304, 304)}) {
        EXPECT_FALSE(painted(canvas, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

// One line, its pen width and the pixels to look at afterwards. The points must lie within the 792
// by 766 picture, and either list may be empty. The name becomes part of the test's name, so it
// takes no spaces or punctuation.
struct ExtremeCase {
    const char* name;
    int x1, y1, x2, y2;
    int width;
    std::vector<QPoint> inked;
    std::vector<QPoint> blank;
};

class ExtremeLinesTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeLinesTest, DrawsTheVisiblePartOnly) {
    const auto& c = GetParam();
    RasterCanvas canvas;
    canvas.setPenWidth(c.width);
    line(canvas, c.x1, c.y1, c.x2, c.y2);
    for (QPoint p : c.inked) EXPECT_TRUE(painted(canvas, p.x(), p.y())) << p.x() << "," << p.y();
    for (QPoint p : c.blank) EXPECT_FALSE(painted(canvas, p.x(), p.y())) << p.x() << "," << p.y();
}

// From INT_MIN to INT_MAX is 2^32 - 1, more than an int holds, so differences between such ends
// need wider arithmetic. The last row is a milder case: width 21 reaches 10.5 from row 300, so row
// 309 is inked and row 313 is not, and the cap at column 100 covers column 109 but not 113.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExtremeLinesTest,
    ::testing::Values(
        ExtremeCase{"HorizontalAcrossTheWholeRange",
                    INT_MIN,
                    100,
                    INT_MAX,
                    100,
                    1,
                    {{0, 100}, {400, 100}, {791, 100}},
                    {{400, 99}, {400, 101}}},
        ExtremeCase{"VerticalAcrossTheWholeRange",
                    10,
                    INT_MAX,
                    10,
                    INT_MIN,
                    1,
                    {{10, 0}, {10, 400}, {10, 765}},
                    {{9, 400}, {11, 400}}},
        ExtremeCase{"DiagonalThroughTheCorner",
                    INT_MIN + 1,
                    INT_MIN + 1,
                    INT_MAX,
                    INT_MAX,
                    1,
                    {{0, 0}, {300, 300}, {765, 765}},
                    {{300, 301}, {301, 300}}},
        ExtremeCase{"FarAwayMissesThePicture",
                    INT_MIN,
                    INT_MIN,
                    INT_MIN,
                    INT_MAX,
                    1,
                    {},
                    {{0, 0}, {0, 400}}},
        ExtremeCase{"WidestPenCoversEverything",
                    400,
                    400,
                    400,
                    400,
                    INT_MAX,
                    {{0, 0}, {791, 0}, {0, 765}, {791, 765}},
                    {}},
        // A pen of width 10^6 on a line 499990 pixels above the picture reaches down to row 10:
        // half the width, 500000, is exactly the distance of row 10.
        ExtremeCase{"WidePenFromFarAboveReachesExactlyHalfItsWidth",
                    INT_MIN,
                    -499990,
                    INT_MAX,
                    -499990,
                    1'000'000,
                    {{0, 0}, {5, 10}, {791, 10}},
                    {{5, 11}, {400, 765}}},
        // Radius 600000 around an end 599500 pixels above the picture: row 500 is just reached
        // straight below it, and one pixel less far down at the left edge.
        ExtremeCase{"WidePenFromFarAwayEndsInARoundCap",
                    400,
                    -1'000'000,
                    400,
                    -599'500,
                    1'200'000,
                    {{400, 500}, {0, 499}},
                    {{400, 501}, {0, 500}}},
        ExtremeCase{"ModeratelyWideLineFromFarAway",
                    -100'000,
                    300,
                    100,
                    300,
                    21,
                    {{0, 300}, {50, 309}, {109, 300}},
                    {{50, 313}, {113, 300}, {791, 765}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterCanvasTest, GrowingKeepsThePictureAndNeverShrinks) {
    RasterCanvas canvas;
    line(canvas, 10, 10, 20, 10);
    canvas.growTo(QSize(1000, 500));
    // Width and height grow separately: 1000 is more than 792 and is taken, 500 is less than 766
    // and is not.
    EXPECT_EQ(canvas.image().size(), QSize(1000, 766));
    EXPECT_TRUE(painted(canvas, 15, 10));
    EXPECT_FALSE(painted(canvas, 995, 700));
    canvas.growTo(QSize(100, 100));
    EXPECT_EQ(canvas.image().size(), QSize(1000, 766));
    line(canvas, 900, 10, 990, 10);
    EXPECT_TRUE(painted(canvas, 950, 10)) << "the grown area is drawn on too";
}

// A window made larger than any picture can be (Qt refuses an image of more than 2^31 bits a
// row, as it gets a null image when memory runs out): the picture stays as it was.
TEST(RasterCanvasTest, GrowingBeyondWhatCanBeHadKeepsThePicture) {
    RasterCanvas canvas;
    line(canvas, 10, 10, 20, 10);
    // At 32 bits a pixel, a row of 100,000,000 pixels takes 3.2 billion bits, above the limit of
    // about 2.1 billion. The old image may be given up only once the new one exists, or the checks
    // below would find it gone.
    EXPECT_THROW(canvas.growTo(QSize(100'000'000, 800)), std::bad_alloc);
    EXPECT_EQ(canvas.image().size(), zelva::kClientSize);
    EXPECT_TRUE(painted(canvas, 15, 10));
    line(canvas, 10, 20, 20, 20);
    EXPECT_TRUE(painted(canvas, 15, 20)) << "and is drawn on still";
}

TEST(RasterCanvasTest, ClearingWhitensAllAndKeepsThePen) {
    RasterCanvas canvas;
    canvas.setPenColor(0x0000FF);
    canvas.setPenWidth(5);
    line(canvas, 10, 10, 700, 10);
    canvas.growTo(QSize(1000, 900));
    line(canvas, 900, 800, 990, 800);
    // Empties the rectangle of what the two lines left in it, so that the next one taken is the
    // work of clear() alone.
    canvas.takeDirtyRect();

    canvas.clear();
    EXPECT_EQ(canvas.takeDirtyRect(), QRect(0, 0, 1000, 900));
    // Size and format are copied from the canvas, so only the pixels can make the two images
    // differ.
    QImage white(canvas.image().size(), canvas.image().format());
    white.fill(Qt::white);
    EXPECT_EQ(canvas.image(), white);

    // The pen is not set again: ink on row 102 needs the width of 5 (rows 98 to 102), and its red
    // needs the colour set before clearing.
    line(canvas, 10, 100, 700, 100);
    EXPECT_EQ(canvas.image().pixelColor(300, 102), QColor(Qt::red));
}

TEST(RasterCanvasTest, DirtyRectCoversWhatWasDrawnWithinThePicture) {
    RasterCanvas canvas;
    EXPECT_TRUE(canvas.takeDirtyRect().isEmpty());
    canvas.setPenWidth(4);
    line(canvas, 100, 50, 200, 60);
    const QRect dirty = canvas.takeDirtyRect();
    // The ends widened by half the pen, 2 pixels, give columns 98 to 201 and rows 48 to 61. A
    // larger rectangle passes too.
    EXPECT_TRUE(dirty.contains(QRect(98, 48, 104, 14))) << dirty.x() << " " << dirty.width();
    EXPECT_TRUE(canvas.takeDirtyRect().isEmpty());
    line(canvas, INT_MIN, 5, INT_MAX, 5);
    // Here the rectangle is exact: columns are cut to the picture, and rows run from 1 to 9, which
    // is 4 either side of row 5 and so 2 more than half the pen.
    EXPECT_EQ(canvas.takeDirtyRect(), QRect(QPoint(0, 1), QPoint(791, 9)));
}

}  // namespace
}  // namespace zelva
