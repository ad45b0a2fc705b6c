#include "runner/diagnostics/drawn_line.h"

#include "runner/drawing/picture_size.h"
#include "runner/drawing/segment_clip.h"

namespace zelva {

// The segment misses the picture's rectangle grown by half the width and a pixel to spare.
bool whollyOutside(const DrawnLine& line, std::int32_t width) {
    const double margin = width / 2.0 + 1.0;
    const SegmentF segment{{double(line.fromX), double(line.fromY)},
                           {double(line.toX), double(line.toY)}};
    return !clipSegment(
        segment, {-margin, -margin, kPictureWidth - 1 + margin, kPictureHeight - 1 + margin});
}

}  // namespace zelva
