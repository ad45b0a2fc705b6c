#include "runner/drawn_line.h"

#include <algorithm>

namespace zelva {

namespace {

constexpr std::int32_t kPictureWidth = 792;
constexpr std::int32_t kPictureHeight = 766;

}  // namespace

// The segment misses the picture's rectangle grown by half the width and a pixel to spare.
bool whollyOutside(const DrawnLine& line, std::int32_t width) {
    const double margin = width / 2.0 + 1.0;
    const double left = -margin, top = -margin;
    const double right = kPictureWidth - 1 + margin, bottom = kPictureHeight - 1 + margin;
    const double x1 = line.fromX, y1 = line.fromY;
    const double dx = double(line.toX) - x1, dy = double(line.toY) - y1;
    // Liang-Barsky: the part of the segment, from t0 to t1, on the inner side of every edge.
    double t0 = 0.0, t1 = 1.0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return true;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return true;
    }
    return false;
}

}  // namespace zelva
