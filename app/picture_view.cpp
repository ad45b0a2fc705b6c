#include "app/picture_view.h"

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
}

QImage PictureView::visiblePicture() {
    growPicture();
    return canvas_.image().copy(rect());
}

void PictureView::showDrawn(QRect area) { repaint(area & rect()); }

void PictureView::clear() {
    canvas_.clear();
    repaint();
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
}

void PictureView::resizeEvent(QResizeEvent* event) {
    growPicture();
    QWidget::resizeEvent(event);
}

}  // namespace zelva
