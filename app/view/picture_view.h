// PictureView: the picture the turtle draws on, shown under the window's button. It owns the
// picture (a RasterCanvas, white, at least as large as the view, growing with it and never
// shrinking), so the drawing survives every repaint and resize; paintEvent() only paints.
// The picture counts in the view's own (logical) pixels: on a screen that Qt scales, it is
// painted scaled, and the turtle's (400, 400) stays in the same place on the window.
// When a larger picture cannot be had, the picture stays as it is and pictureCannotGrow() is
// emitted. Marks (picture_marks.h: the turtle's arrow, a highlighted line) are painted over the
// picture, never into it.
#pragma once

#include <optional>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "app/view/picture_marks.h"
#include "canvas/raster_canvas.h"

namespace zelva {

inline constexpr char kPictureViewName[] = "pictureView";

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent);

    RasterCanvas& canvas() { return canvas_; }
    // The picture as drawn so far.
    const QImage& picture() { return canvas_.image(); }
    // What the view shows of the picture: as large as the view.
    QImage visiblePicture();

    // Paints `area` of the picture on the screen at once, not queued: a run lets the event
    // loop in only now and then.
    void showDrawn(QRect area);
    // White again, at once; the pen keeps its width and colour.
    void clear();

    // Shows the turtle's arrow there, or none.
    void setTurtleMark(const std::optional<TurtleMark>& mark);
    // Highlights that line, or none.
    void setLineMark(const std::optional<LineMark>& mark);

signals:
    void pictureCannotGrow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void growPicture();

    RasterCanvas canvas_;
    std::optional<TurtleMark> turtleMark_;
    std::optional<LineMark> lineMark_;
};

}  // namespace zelva
