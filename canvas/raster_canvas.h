// RasterCanvas: a DrawingSurface that paints on a QImage with Qt's raster engine, without
// antialiasing, so every pixel is decided exactly. The picture starts white at 792 x 766; the
// pen starts black, width 1; lines wider than 1 have round ends and joins.
// Any 32-bit coordinates and any width draw the right clipped picture: Qt's rasteriser works in
// fixed point, so far-away lines are clipped first and very wide ones are filled row by row.
// The canvas keeps the rectangle touched since it was last asked, for windows that repaint
// only what changed.
#pragma once

#include <cstdint>
#include <memory>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "runner/drawing/drawing_surface.h"
#include "runner/drawing/picture_size.h"

namespace zelva {

inline constexpr QSize kClientSize{kPictureWidth, kPictureHeight};

// Wider pens than this are not given to Qt's stroker, which is built for widths of a sensible
// size: each row of pixels whose centres lie within half the width of the line is filled.
inline constexpr std::int32_t kWidestStrokedPen = 1 << 12;

// The QColor of a Windows colour value 0x00BBGGRR.
QColor colorFromBgr(std::uint32_t bgr);

class RasterCanvas : public DrawingSurface {
public:
    explicit RasterCanvas(QSize size = kClientSize);
    ~RasterCanvas() override;

    void setPenWidth(std::int32_t width) override;
    void setPenColor(std::uint32_t bgr) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;

    // The width lines are drawn with now.
    std::int32_t penWidth() const { return penWidth_; }
    // The picture's size, without finishing its painting as image() does.
    QSize size() const { return image_.size(); }

    // The picture as drawn so far.
    const QImage& image();
    // Makes the picture at least `size`, keeping what is drawn; it never shrinks. Throws
    // std::bad_alloc, and keeps the picture as it was, when there is no memory for the larger one.
    void growTo(QSize size);
    // Makes the whole picture white again; the pen keeps its width and colour.
    virtual void clear();
    // The area drawn on since the last call (empty when none), within the picture.
    QRect takeDirtyRect();

private:
    QPainter& painter();
    void endPainting();
    void drawSegment(QPoint from, QPoint to);
    void fillWideSegment(double fromX, double fromY, double toX, double toY, double radius);
    void markDirty(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    bool penChanged_ = true;
    std::int32_t penWidth_ = 1;
    std::uint32_t penBgr_ = 0;  // black; a QColor is made only when a pen is
    QPoint current_;
    QRect dirty_;
};

}  // namespace zelva
