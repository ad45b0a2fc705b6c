// Geometry the raster canvas needs before it hands a line to Qt, whose rasteriser works in
// fixed point and cannot take coordinates near the ends of the 32-bit range.
#pragma once

#include <optional>

namespace zelva {

struct PointF {
    double x;
    double y;
};

struct SegmentF {
    PointF from;
    PointF to;
};

struct RectF {
    double left;
    double top;
    double right;
    double bottom;
};

// The part of `segment` inside `rect` (Liang-Barsky), or nothing when no part is.
std::optional<SegmentF> clipSegment(const SegmentF& segment, const RectF& rect);

// The closed interval of x on the horizontal line at `y` whose points lie within `radius`
// of `segment`, or nothing when there are none. The set of such points (a capsule) is convex,
// so its cut with a line is one interval.
struct Span {
    double from;
    double to;
};
std::optional<Span> capsuleSpan(const SegmentF& segment, double radius, double y);

// The pixels of row `row` (columns 0 .. lastColumn) whose centres lie within `radius` of
// `segment`: what a round-ended pen of twice that width covers there. Nothing when none are.
struct PixelRun {
    int first;
    int last;
};
std::optional<PixelRun> coveredPixels(const SegmentF& segment, double radius, int row,
                                      int lastColumn);

}  // namespace zelva
