// RecordedPicture: the raster picture that also keeps the lines drawn on it, so that the same
// drawing can be written as SVG as well as PNG. It is made only when an SVG is asked for: the
// lines take memory in proportion to their number. Lines wholly out of the picture's reach are
// dropped, and far-away ends are clipped to it, as on the raster canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
    std::int32_t width_ = 1;
    std::uint32_t bgr_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

// The lines as an SVG document of the client size, 792 x 766 pixels: white, then each line in
// order with its colour and width, round ends and joins; a line of no length is a dot. A pen
// wider than kWidestStrokedPen is written as the pixels the raster canvas fills for it, which
// no SVG renderer could stroke faithfully. Throws std::bad_alloc when memory runs out.
std::string encodeSvg(const std::vector<RecordedPicture::Line>& lines);

}  // namespace zelva
