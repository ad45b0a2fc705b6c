#include "runner/drawing/segment_clip.h"

#include <algorithm>
#include <cmath>

namespace zelva {

std::optional<SegmentF> clipSegment(const SegmentF& segment, const RectF& rect) {
    const double dx = segment.to.x - segment.from.x;
    const double dy = segment.to.y - segment.from.y;
    double enter = 0.0;
    double leave = 1.0;
    // Each side: p * t <= q keeps the point at parameter t inside.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {segment.from.x - rect.left, rect.right - segment.from.x,
                         segment.from.y - rect.top, rect.bottom - segment.from.y};
    for (int side = 0; side < 4; ++side) {
        if (p[side] == 0.0) {
            if (q[side] < 0.0) return std::nullopt;
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) return std::nullopt;
    }
    return SegmentF{{segment.from.x + enter * dx, segment.from.y + enter * dy},
                    {segment.from.x + leave * dx, segment.from.y + leave * dy}};
}

namespace {

// Points (x, y) with (x - cx)^2 + (y - cy)^2 <= r^2.
std::optional<Span> discSpan(PointF centre, double radius, double y) {
    const double dy = y - centre.y;
    const double squared = radius * radius - dy * dy;
    if (squared < 0.0) return std::nullopt;
    const double half = std::sqrt(squared);
    return Span{centre.x - half, centre.x + half};
}

}  // namespace

std::optional<Span> capsuleSpan(const SegmentF& segment, double radius, double y) {
    std::optional<Span> result;
    auto join = [&](std::optional<Span> part) {
        if (!part) return;
        if (!result) {
            result = part;
        } else {
            result->from = std::min(result->from, part->from);
            result->to = std::max(result->to, part->to);
        }
    };
    join(discSpan(segment.from, radius, y));
    join(discSpan(segment.to, radius, y));

    // The band: points whose foot on the segment's line falls between its ends and whose
    // distance from that line is at most radius. Described by two pairs of linear conditions
    // in x for this y.
    const double dx = segment.to.x - segment.from.x;
    const double dy = segment.to.y - segment.from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0) return result;
    double lo = -INFINITY;
    double hi = INFINITY;
    // a * x + b <= c, for each of the four conditions.
    auto limit = [&](double a, double b, double c) {
        if (a == 0.0) {
            if (b > c) lo = INFINITY;
            return;
        }
        const double bound = (c - b) / a;
        if (a > 0.0) {
            hi = std::min(hi, bound);
        } else {
            lo = std::max(lo, bound);
        }
    };
    // In u = x - from.x, with ry = y - from.y:
    const double ry = y - segment.from.y;
    // 0 <= (p - from) . d <= |d|^2
    limit(-dx, -ry * dy, 0.0);
    limit(dx, ry * dy, length * length);
    // |(p - from) x d| <= radius * |d|, the cross product being u * dy - ry * dx
    limit(dy, -ry * dx, radius * length);
    limit(-dy, ry * dx, radius * length);
    lo += segment.from.x;
    hi += segment.from.x;
    if (lo <= hi) join(Span{lo, hi});
    return result;
}

std::optional<PixelRun> coveredPixels(const SegmentF& segment, double radius, int row,
                                      int lastColumn) {
    const auto span = capsuleSpan(segment, radius, row);
    if (!span) return std::nullopt;
    const double first = std::max(std::ceil(span->from), 0.0);
    const double last = std::min(std::floor(span->to), double(lastColumn));
    if (first > last) return std::nullopt;
    return PixelRun{int(first), int(last)};
}

}  // namespace zelva
