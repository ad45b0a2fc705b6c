// What the window paints over the picture without painting into it, so that a saved picture
// never holds it: the turtle as a small arrow at its position and heading (while a script is
// stepped), and the line a chosen command drew, highlighted. Coordinates are the picture's
// client pixels; a mark far outside the picture costs nothing and paints nothing.
#pragma once

#include <cstdint>

#include <QPoint>
#include <QRect>

class QPainter;

namespace zelva {

struct TurtleMark {
    QPoint at;
    std::int32_t heading = 90;  // degrees, counter-clockwise, 90 up
};

struct LineMark {
    QPoint from;
    QPoint to;
    std::int32_t width = 1;
};

// The area a mark covers within `within`, for repainting it and what it covered.
QRect areaOf(const TurtleMark& mark, QRect within);
QRect areaOf(const LineMark& mark, QRect within);

void paintMark(QPainter& painter, const TurtleMark& mark, QRect within);
void paintMark(QPainter& painter, const LineMark& mark, QRect within);

}  // namespace zelva
