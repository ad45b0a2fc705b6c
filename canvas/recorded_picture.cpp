#include "canvas/recorded_picture.h"

#include <algorithm>
#include <stdexcept>

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QSvgGenerator>

#include "canvas/segment_clip.h"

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
    // Only what lies within half the pen's width (and a pixel) of the picture can show.
    const double margin = width_ / 2.0 + 2.0;
    const SegmentF line{{double(x_), double(y_)}, {double(x), double(y)}};
    x_ = x;
    y_ = y;
    const auto seen = clipSegment(line, {-margin, -margin, kClientSize.width() - 1 + margin,
                                         kClientSize.height() - 1 + margin});
    if (!seen) return;
    lines_.push_back({seen->from.x, seen->from.y, seen->to.x, seen->to.y, width_, bgr_});
}

std::string encodeSvg(const std::vector<RecordedPicture::Line>& lines) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(kClientSize);
    svg.setViewBox(QRect(QPoint(0, 0), kClientSize));
    svg.setResolution(96);  // a browser then shows it 792 pixels wide, as the window
    svg.setTitle("zelva");
    QPainter painter;
    if (!painter.begin(&svg)) throw std::runtime_error("cannot encode the picture as SVG");
    // Else the generator writes the font of no application, size -1, and readers complain.
    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    painter.fillRect(QRect(QPoint(0, 0), kClientSize), Qt::white);
    for (const auto& line : lines) {
        const QColor color = colorFromBgr(line.bgr);
        if (line.fromX == line.toX && line.fromY == line.toY) {
            // What a round-ended pen leaves where it goes nowhere: a disc as wide as the pen.
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(QPointF(line.fromX, line.fromY), line.width / 2.0,
                                line.width / 2.0);
            painter.setBrush(Qt::NoBrush);
            continue;
        }
        painter.setPen(QPen(color, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QLineF(line.fromX, line.fromY, line.toX, line.toY));
    }
    painter.end();
    return bytes.toStdString();
}

}  // namespace zelva
