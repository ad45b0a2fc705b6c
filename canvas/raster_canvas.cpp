#include "canvas/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "runner/drawing/segment_clip.h"

namespace zelva {

namespace {

// Beyond this, lines are clipped before Qt sees them: Qt's raster coordinates are 26.6 fixed
// point. (Pens wider than kWidestStrokedPen are filled row by row.)
constexpr std::int32_t kQtSafeCoordinate = 1 << 16;

bool safeForQt(QPoint p) {
    return std::abs(static_cast<std::int64_t>(p.x())) <= kQtSafeCoordinate &&
           std::abs(static_cast<std::int64_t>(p.y())) <= kQtSafeCoordinate;
}

}  // namespace

QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

RasterCanvas::RasterCanvas(QSize size) : image_(size, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

RasterCanvas::~RasterCanvas() { endPainting(); }

QPainter& RasterCanvas::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        penChanged_ = true;
    }
    if (penChanged_) {
        painter_->setPen(
            QPen(colorFromBgr(penBgr_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        penChanged_ = false;
    }
    return *painter_;
}

void RasterCanvas::endPainting() { painter_.reset(); }

const QImage& RasterCanvas::image() {
    endPainting();
    return image_;
}

void RasterCanvas::growTo(QSize size) {
    const QSize grown = image_.size().expandedTo(size);
    if (grown == image_.size()) return;
    endPainting();
    QImage larger(grown, QImage::Format_RGB32);
    // Qt answers a failed allocation with a null image, which paints nothing: swapping it in
    // would erase the picture.
    if (larger.isNull()) throw std::bad_alloc();
    larger.fill(Qt::white);
    QPainter copy(&larger);
    copy.drawImage(0, 0, image_);
    copy.end();
    image_ = std::move(larger);
}

void RasterCanvas::clear() {
    endPainting();
    image_.fill(Qt::white);
    dirty_ = image_.rect();
}

QRect RasterCanvas::takeDirtyRect() { return std::exchange(dirty_, QRect()); }

void RasterCanvas::setPenWidth(std::int32_t width) {
    if (width == penWidth_) return;
    penWidth_ = width;
    penChanged_ = true;
}

void RasterCanvas::setPenColor(std::uint32_t bgr) {
    bgr &= 0xFFFFFF;
    if (bgr == penBgr_) return;
    penBgr_ = bgr;
    penChanged_ = true;
}

void RasterCanvas::moveTo(std::int32_t x, std::int32_t y) { current_ = QPoint(x, y); }

void RasterCanvas::lineTo(std::int32_t x, std::int32_t y) {
    const QPoint from = current_;
    current_ = QPoint(x, y);
    drawSegment(from, current_);
}

void RasterCanvas::markDirty(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, image_.width() - 1);
    bottom = std::min<std::int64_t>(bottom, image_.height() - 1);
    if (left > right || top > bottom) return;
    dirty_ |= QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                    QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

void RasterCanvas::drawSegment(QPoint from, QPoint to) {
    const std::int64_t reach = penWidth_ / 2 + 2;
    const std::int64_t left = std::min(from.x(), to.x()) - reach;
    const std::int64_t right = std::int64_t{std::max(from.x(), to.x())} + reach;
    const std::int64_t top = std::min(from.y(), to.y()) - reach;
    const std::int64_t bottom = std::int64_t{std::max(from.y(), to.y())} + reach;
    if (right < 0 || bottom < 0 || left >= image_.width() || top >= image_.height()) return;
    markDirty(left, top, right, bottom);

    if (safeForQt(from) && safeForQt(to) && penWidth_ <= kWidestStrokedPen) {
        // Qt draws nothing for a line of no length; a pen put down and lifted leaves a dot.
        if (from == to) {
            painter().drawPoint(from);
        } else {
            painter().drawLine(from, to);
        }
        return;
    }
    // Only the part of the line within reach of the picture can touch it; what lies further out
    // is more than half the pen's width away, and so are the ends that clipping makes there.
    const double radius = penWidth_ / 2.0;
    const double margin = radius + 2.0;
    const auto clipped =
        clipSegment({{double(from.x()), double(from.y())}, {double(to.x()), double(to.y())}},
                    {-margin, -margin, image_.width() - 1 + margin, image_.height() - 1 + margin});
    if (!clipped) return;
    if (penWidth_ <= kWidestStrokedPen) {
        painter().drawLine(QLineF(clipped->from.x, clipped->from.y, clipped->to.x, clipped->to.y));
    } else {
        fillWideSegment(clipped->from.x, clipped->from.y, clipped->to.x, clipped->to.y, radius);
    }
}

void RasterCanvas::fillWideSegment(double fromX, double fromY, double toX, double toY,
                                   double radius) {
    // A pixel is painted when its centre lies within half the pen's width of the line, which is
    // what a round-ended pen of that width covers.
    QPainter& p = painter();
    const QColor color = colorFromBgr(penBgr_);
    for (int row = 0; row < image_.height(); ++row) {
        const auto run =
            coveredPixels({{fromX, fromY}, {toX, toY}}, radius, row, image_.width() - 1);
        if (run) p.fillRect(QRect(run->first, row, run->last - run->first + 1, 1), color);
    }
}

}  // namespace zelva
