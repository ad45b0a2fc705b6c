// PictureView: the picture the turtle draws on, shown under the window's button. It owns the
// picture (a RecordedPicture, white, at least as large as the view, growing with it and never
// shrinking), so the drawing survives every repaint and resize; paintEvent() only paints.
// The picture keeps the lines drawn since it was last cleared, for an SVG as zelva-render
// writes it, up to kMostLinesKept.
// The picture counts in the view's own (logical) pixels: on a screen that Qt scales, it is
// painted scaled, and the turtle's (400, 400) stays in the same place on the window.
// When a larger picture cannot be had, the picture stays as it is and pictureCannotGrow() is
// emitted. Marks (picture_marks.h: the turtle's arrow, a highlighted line) are painted over the
// picture, never into it.
#pragma once

#include <cstddef>
#include <optional>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "app/view/picture_marks.h"
#include "canvas/recorded_picture.h"

namespace zelva {

inline constexpr char kPictureViewName[] = "pictureView";

// The lines the picture keeps for an SVG: 1,000,000 take about 40 MB (RecordedPicture::Line is
// 40 bytes), about what the window uses besides; past them an SVG holds the pixels.
inline constexpr std::size_t kMostLinesKept = 1'000'000;

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent);

    RecordedPicture& canvas() { return canvas_; }
    // The picture as drawn so far.
    const QImage& picture() { return canvas_.image(); }
    // What the view shows of the picture: as large as the view.
    QImage visiblePicture();

    // Paints `area` of the picture on the screen at once, not queued: a run lets the event
    // loop in only now and then.
    void showDrawn(QRect area);
    // White again, at once, and the lines forgotten; the pen keeps its width and colour.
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

    RecordedPicture canvas_;
    std::optional<TurtleMark> turtleMark_;
    std::optional<LineMark> lineMark_;
};

}  // namespace zelva
