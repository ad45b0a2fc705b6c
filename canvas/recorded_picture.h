// RecordedPicture: the raster picture that also keeps the lines drawn on it, so that the same
// drawing can be written as SVG as well as PNG. zelva-render makes one only when an SVG is asked
// for; the window's picture is one, keeping the lines since it was last cleared. The lines take
// memory in proportion to their number (sizeof(Line) each), so a picture may be given a bound:
// past it the lines are let go and only the pixels are left, until clear(). Lines wholly out of
// the picture's reach are dropped, and far-away ends are clipped to it, as on the raster canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <QSize>

#include "canvas/raster_canvas.h"

namespace zelva {

class RecordedPicture : public RasterCanvas {
public:
    struct Line {
        double fromX;
        double fromY;
        double toX;
        double toY;
        std::int32_t width;
        std::uint32_t bgr;
    };

    void setPenWidth(std::int32_t width) override;
    void setPenColor(std::uint32_t bgr) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;

    // White again, the lines forgotten and kept anew; the pen keeps its width and colour.
    void clear() override;

    // Keeps at most `count` lines: one more lets all of them go (keptEveryLine() turns false)
    // until clear(). A bounded picture also lets them go when memory for them runs out, where
    // an unbounded one throws std::bad_alloc from lineTo(): its lines are what was asked for.
    void keepAtMost(std::size_t count);
    std::size_t mostLinesKept() const { return mostLines_; }
    // Whether lines() are all the lines drawn since the picture was made or last cleared.
    bool keptEveryLine() const { return keptEveryLine_; }
    const std::vector<Line>& lines() const { return lines_; }

private:
    bool bounded() const;
    void letLinesGo();

    std::vector<Line> lines_;
    std::size_t mostLines_ = std::numeric_limits<std::size_t>::max();
    bool keptEveryLine_ = true;
    std::int32_t width_ = 1;
    std::uint32_t bgr_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

// The lines as an SVG document of `size` pixels (zelva-render's is the client size, 792 x 766):
// white, then each line in order with its colour and width, round ends and joins; a line of no
// length is a dot. A pen wider than kWidestStrokedPen is written as the pixels the raster canvas
// fills for it, which no SVG renderer could stroke faithfully. Throws std::bad_alloc when memory
// runs out.
std::string encodeSvg(const std::vector<RecordedPicture::Line>& lines, QSize size = kClientSize);

}  // namespace zelva
