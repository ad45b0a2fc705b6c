#include "app/view/picture_marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <QPainter>
#include <QPolygonF>

#include "runner/drawing/segment_clip.h"

namespace zelva {

namespace {

// The arrow: its tip this far ahead of the turtle, its back corners this far to either side.
// Big enough to be seen from the back of a classroom on a projector.
constexpr double kArrowLength = 28.0;
constexpr double kArrowHalfWidth = 11.0;
constexpr double kArrowRimWidth = 2.0;
// Orange with a dark rim: seen on white and on lines of any colour.
const QColor kArrowFill(255, 140, 0);
const QColor kArrowRim(64, 32, 0);
// A translucent bright blue band around the line, a few pixels wider than its pen, so that
// the line itself still shows through.
const QColor kHighlight(0, 150, 255, 150);
constexpr int kHighlightMargin = 3;

QPolygonF arrowOf(const TurtleMark& mark) {
    const double radians = static_cast<double>(mark.heading % 360) * std::numbers::pi / 180.0;
    // Client pixels grow downwards: up the picture is -y.
    const QPointF ahead(std::cos(radians), -std::sin(radians));
    const QPointF side(-ahead.y(), ahead.x());
    const QPointF at(mark.at);
    return QPolygonF{
        {at + ahead * kArrowLength, at + side * kArrowHalfWidth, at - side * kArrowHalfWidth}};
}

int bandWidthOf(const LineMark& mark) {
    // As wide as the pen (capped: the band is a hint, not a second picture) plus a margin.
    return std::clamp(mark.width, 1, 4096) + 2 * kHighlightMargin;
}

// The part of the line within reach of `within`, in coordinates Qt's rasteriser can take.
std::optional<SegmentF> visiblePart(const LineMark& mark, QRect within) {
    const double reach = bandWidthOf(mark);
    const RectF bounds{within.left() - reach, within.top() - reach, within.right() + reach,
                       within.bottom() + reach};
    return clipSegment({{static_cast<double>(mark.from.x()), static_cast<double>(mark.from.y())},
                        {static_cast<double>(mark.to.x()), static_cast<double>(mark.to.y())}},
                       bounds);
}

}  // namespace

QRect areaOf(const TurtleMark& mark, QRect within) {
    const int reach = static_cast<int>(kArrowLength) + 2;
    if (!within.adjusted(-reach, -reach, reach, reach).contains(mark.at)) return {};
    return arrowOf(mark).boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2) & within;
}

QRect areaOf(const LineMark& mark, QRect within) {
    const std::optional<SegmentF> part = visiblePart(mark, within);
    if (!part) return {};
    const int reach = bandWidthOf(mark) / 2 + 2;
    const QRectF span =
        QRectF(QPointF(part->from.x, part->from.y), QPointF(part->to.x, part->to.y)).normalized();
    return span.toAlignedRect().adjusted(-reach, -reach, reach, reach) & within;
}

void paintMark(QPainter& painter, const TurtleMark& mark, QRect within) {
    if (areaOf(mark, within).isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kArrowRim, kArrowRimWidth));
    painter.setBrush(kArrowFill);
    painter.drawPolygon(arrowOf(mark));
    painter.restore();
}

void paintMark(QPainter& painter, const LineMark& mark, QRect within) {
    const std::optional<SegmentF> part = visiblePart(mark, within);
    if (!part) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kHighlight, bandWidthOf(mark), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(part->from.x, part->from.y), QPointF(part->to.x, part->to.y));
    painter.restore();
}

}  // namespace zelva
