// The turtle: a position in a plane with y up, a heading in whole degrees (90 is up the
// window) and a pen that is down while penWidth is above 0. Its operations draw on a
// DrawingSurface whose client pixel (400, 400) is the turtle's origin.
// All integer arithmetic wraps in 32 bits; a move is evaluated in x87 extended precision.
#pragma once

#include <cstdint>

#include "runner/drawing/drawing_surface.h"
#include "runner/language/direction_cache.h"

namespace zelva {

struct TurtleState {
    std::int32_t heading = 90;
    double posX = 0.0;
    double posY = 0.0;
    std::int32_t penWidth = 0;

    void reset() { *this = TurtleState{}; }
};

// R: the nearest integer, ties to even, wrapped to its low 32 bits. Every finite double has a
// defined result, also beyond the 64-bit range: the low 32 bits of the exact integer (which are
// 0 from 2^84 on, since such doubles are multiples of 2^32); infinities and NaN give 0.
std::int32_t roundToPixel(double value);

// Client pixel of a turtle coordinate: R(x) + 400 and 400 - R(y), wrapping in 32 bits.
std::int32_t clientX(double posX);
std::int32_t clientY(double posY);

// The colour value 0x00BBGGRR for the three colour numbers of a script, which come in the
// order blue, green, red: the low 8 bits of each.
std::uint32_t colorFromParts(std::int32_t blue, std::int32_t green, std::int32_t red);

// The turtle with its operations.
class Turtle {
public:
    // A turtle in `start`, by default at the origin (see TurtleState); reset() always goes back
    // to the origin. Throws std::bad_alloc.
    explicit Turtle(const TurtleState& start = TurtleState{}) : state_(start) {}

    const TurtleState& state() const { return state_; }
    void reset() { state_.reset(); }

    // Moves by `distance` along the heading; draws the path when the pen is down. Each
    // coordinate is evaluated in extended precision, and only the sum is rounded.
    void move(std::int32_t distance, DrawingSurface& surface) {
        const CosSin direction = directions_.lookup(state_.heading);
        const double x = along(direction.cos, distance, state_.posX);
        const double y = along(direction.sin, distance, state_.posY);
        if (state_.penWidth > 0) drawLine(x, y, surface);
        state_.posX = x;
        state_.posY = y;
    }
    void turnRight(std::int32_t angle) { turnBy(0u - static_cast<std::uint32_t>(angle)); }
    void turnLeft(std::int32_t angle) { turnBy(static_cast<std::uint32_t>(angle)); }
    // A hint: a move in `heading` may come soon.
    void prefetchDirection(std::int32_t heading) { directions_.prefetch(heading); }
    // Pen down with this width when above 0, up otherwise (the surface's width stays).
    void setPen(std::int32_t value, DrawingSurface& surface);
    void setColor(std::int32_t blue, std::int32_t green, std::int32_t red, DrawingSurface& surface);

private:
    // Turns by `angle` degrees to the left, wrapping.
    void turnBy(std::uint32_t angle) {
        state_.heading =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.heading) + angle);
    }
    static double along(long double unit, long double distance, double from) {
        return static_cast<double>(unit * distance + static_cast<long double>(from));
    }
    // The line from the position to (x, y), in client pixels.
    void drawLine(double x, double y, DrawingSurface& surface);

    TurtleState state_;
    DirectionCache directions_;
};

}  // namespace zelva
