#include "canvas/recorded_picture.h"

#include <new>
#include <optional>

#include "canvas/svg_document.h"
#include "runner/drawing/segment_clip.h"

namespace zelva {

void RecordedPicture::setPenWidth(std::int32_t width) {
    RasterCanvas::setPenWidth(width);
    width_ = width;
}

void RecordedPicture::setPenColor(std::uint32_t bgr) {
    RasterCanvas::setPenColor(bgr);
    bgr_ = bgr & 0xFFFFFF;
}

void RecordedPicture::moveTo(std::int32_t x, std::int32_t y) {
    RasterCanvas::moveTo(x, y);
    x_ = x;
    y_ = y;
}

void RecordedPicture::lineTo(std::int32_t x, std::int32_t y) {
    RasterCanvas::lineTo(x, y);
    const SegmentF line{{double(x_), double(y_)}, {double(x), double(y)}};
    x_ = x;
    y_ = y;
    if (!keptEveryLine_) return;
    // Only what lies within half the pen's width (and a pixel) of the picture can show.
    const double margin = width_ / 2.0 + 2.0;
    const QSize size = this->size();
    const RectF reach{-margin, -margin, size.width() - 1 + margin, size.height() - 1 + margin};
    // Most lines lie inside, and clipping would give them back as they are (whole numbers, so
    // from + 1 * (to - from) is `to` exactly): the window records every line of a run, and the
    // clipping's four divisions would be most of the cost.
    const auto inside = [&reach](PointF point) {
        return point.x >= reach.left && point.x <= reach.right && point.y >= reach.top &&
               point.y <= reach.bottom;
    };
    const auto seen =
        inside(line.from) && inside(line.to) ? std::optional(line) : clipSegment(line, reach);
    if (!seen) return;
    if (lines_.size() >= mostLines_) return letLinesGo();
    try {
        lines_.push_back({seen->from.x, seen->from.y, seen->to.x, seen->to.y, width_, bgr_});
    } catch (const std::bad_alloc&) {
        // Unbounded, the lines are what was asked for; bounded, the pixels will do.
        if (!bounded()) throw;
        letLinesGo();
    }
}

void RecordedPicture::clear() {
    RasterCanvas::clear();
    std::vector<Line>().swap(lines_);
    keptEveryLine_ = true;
}

void RecordedPicture::keepAtMost(std::size_t count) {
    mostLines_ = count;
    if (lines_.size() > count) letLinesGo();
}

bool RecordedPicture::bounded() const {
    return mostLines_ != std::numeric_limits<std::size_t>::max();
}

void RecordedPicture::letLinesGo() {
    keptEveryLine_ = false;
    std::vector<Line>().swap(lines_);
}

std::string encodeSvg(const std::vector<RecordedPicture::Line>& lines, QSize size) {
    SvgDocument svg(size);
    const int lastColumn = size.width() - 1;
    for (const auto& line : lines) {
        const double radius = line.width / 2.0;
        if (line.width > kWidestStrokedPen) {
            // The very pixels the raster canvas fills, as rectangles; rows covered alike (a pen
            // wider than the picture covers all of it) become one.
            const SegmentF segment{{line.fromX, line.fromY}, {line.toX, line.toY}};
            std::optional<PixelRun> open;
            int openFrom = 0;
            for (int row = 0; row <= size.height(); ++row) {
                const auto run = row < size.height()
                                     ? coveredPixels(segment, radius, row, lastColumn)
                                     : std::nullopt;
                const bool same =
                    run && open && run->first == open->first && run->last == open->last;
                if (same) continue;
                if (open) {
                    svg.addPixels(open->first, openFrom, open->last - open->first + 1,
                                  row - openFrom, line.bgr);
                }
                open = run;
                openFrom = row;
            }
        } else if (line.fromX == line.toX && line.fromY == line.toY) {
            // What a round-ended pen leaves where it goes nowhere: a disc as wide as the pen.
            svg.addDisc(line.fromX, line.fromY, radius, line.bgr);
        } else {
            svg.addLine(line.fromX, line.fromY, line.toX, line.toY, line.width, line.bgr);
        }
    }
    return svg.finish();
}

}  // namespace zelva
