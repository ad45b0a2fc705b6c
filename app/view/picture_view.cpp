#include "app/view/picture_view.h"

#include <new>

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace zelva {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kPictureViewName));
    // Every pixel comes from the picture, which stays anchored at the top-left corner.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    canvas_.keepAtMost(kMostLinesKept);
}

QImage PictureView::visiblePicture() {
    growPicture();
    return canvas_.image().copy(rect());
}

void PictureView::showDrawn(QRect area) { repaint(area & rect()); }

void PictureView::clear() {
    canvas_.clear();  // the lines too
    repaint();
}

void PictureView::setTurtleMark(const std::optional<TurtleMark>& mark) {
    if (turtleMark_) update(areaOf(*turtleMark_, rect()));
    turtleMark_ = mark;
    if (turtleMark_) update(areaOf(*turtleMark_, rect()));
}

void PictureView::setLineMark(const std::optional<LineMark>& mark) {
    if (lineMark_) update(areaOf(*lineMark_, rect()));
    lineMark_ = mark;
    if (lineMark_) update(areaOf(*lineMark_, rect()));
}

void PictureView::growPicture() {
    try {
        canvas_.growTo(size());
    } catch (const std::bad_alloc&) {
        emit pictureCannotGrow();
    }
}

void PictureView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QPainter painter(this);
    painter.drawImage(area, canvas_.image(), area);
    // Beyond a picture that could not grow with the view.
    const QRegion beyond = QRegion(area) - QRegion(canvas_.image().rect());
    for (const QRect& rest : beyond) painter.fillRect(rest, Qt::white);
    // The turtle on top of the line it shows.
    painter.setClipRect(area);
    if (lineMark_) paintMark(painter, *lineMark_, rect());
    if (turtleMark_) paintMark(painter, *turtleMark_, rect());
}

void PictureView::resizeEvent(QResizeEvent* event) {
    growPicture();
    QWidget::resizeEvent(event);
}

}  // namespace zelva
