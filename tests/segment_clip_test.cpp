/*
 * Checks two geometry helpers against results worked out by hand. Segments are clipped to one
 * shared rectangle, giving the part inside or nothing. Capsules, segments thickened by a radius,
 * are cut by a horizontal row, giving the range of x covered or nothing.
 */
#include "runner/drawing/segment_clip.h"

#include <cmath>

#include <gtest/gtest.h>

namespace zelva {
namespace {

const RectF kRect{0, 0, 100, 50};

TEST(ClipSegmentTest, KeepsTheInsidePartOfCrossingSegments) {
    const auto clipped = clipSegment({{-100, 25}, {200, 25}}, kRect);
    ASSERT_TRUE(clipped);
    EXPECT_DOUBLE_EQ(clipped->from.x, 0);
    EXPECT_DOUBLE_EQ(clipped->to.x, 100);
    EXPECT_DOUBLE_EQ(clipped->from.y, 25);
}

TEST(ClipSegmentTest, LeavesInsideSegmentsAsTheyAre) {
    const auto clipped = clipSegment({{10, 10}, {20, 40}}, kRect);
    ASSERT_TRUE(clipped);
    EXPECT_DOUBLE_EQ(clipped->from.x, 10);
    EXPECT_DOUBLE_EQ(clipped->to.y, 40);
}

TEST(ClipSegmentTest, DropsSegmentsThatMissTheRectangle) {
    EXPECT_FALSE(clipSegment({{-10, -10}, {-1, 60}}, kRect));
    // The bounding boxes overlap, yet at x = 100 the segment is still at y = -15 and it reaches y
    // = 0 only at x = 110.
    EXPECT_FALSE(clipSegment({{90, -30}, {130, 30}}, kRect)) << "passes the corner outside";
    EXPECT_FALSE(clipSegment({{200, 200}, {200, 200}}, kRect));
}

TEST(CapsuleSpanTest, CoversTheBandAndBothRoundEnds) {
    const SegmentF segment{{0, 0}, {100, 0}};
    const auto middle = capsuleSpan(segment, 10, 0);
    ASSERT_TRUE(middle);
    EXPECT_DOUBLE_EQ(middle->from, -10);
    EXPECT_DOUBLE_EQ(middle->to, 110);
    // Six rows off the axis, a round end of radius 10 reaches sqrt(100 - 36) = 8 past its
    // endpoint.
    const auto edge = capsuleSpan(segment, 10, 6);
    ASSERT_TRUE(edge);
    EXPECT_DOUBLE_EQ(edge->from, -8);
    EXPECT_DOUBLE_EQ(edge->to, 108);
    EXPECT_FALSE(capsuleSpan(segment, 10, 10.5));
}

TEST(CapsuleSpanTest, SlantedSegmentsAndPointsWork) {
    // A segment without length is a disc: 3 rows from its centre, radius 5 leaves a half-width of
    // 4.
    const auto dot = capsuleSpan({{5, 5}, {5, 5}}, 5, 8);
    ASSERT_TRUE(dot);
    EXPECT_DOUBLE_EQ(dot->from, 1);
    EXPECT_DOUBLE_EQ(dot->to, 9);
    // A 45-degree segment: on the row through its middle the band is r * sqrt(2) wide each side.
    const auto slanted = capsuleSpan({{0, 0}, {100, 100}}, 10, 50);
    ASSERT_TRUE(slanted);
    EXPECT_NEAR(slanted->from, 50 - 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(slanted->to, 50 + 10 * std::sqrt(2.0), 1e-9);
}

}  // namespace
}  // namespace zelva
