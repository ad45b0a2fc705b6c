// The turtle: a position in a plane with y up, a heading in whole degrees (90 is up the
// window) and a pen that is down while penWidth is above 0. Its operations draw on a
// DrawingSurface whose client pixel (400, 400) is the turtle's origin.
// All integer arithmetic wraps in 32 bits; a move is evaluated in x87 extended precision.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "runner/drawing_surface.h"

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

// The turtle with its operations. Besides the state it keeps the cosine and sine of the
// headings it met last: scripts move far more often than they turn, and the same heading
// always gives the same values.
class Turtle {
public:
    // A turtle in `start`, by default at the origin (see TurtleState); reset() always goes back
    // to the origin. Throws std::bad_alloc.
    explicit Turtle(const TurtleState& start = TurtleState{});

    const TurtleState& state() const { return state_; }
    void reset() { state_.reset(); }

    // Moves by `distance` along the heading; draws the path when the pen is down.
    void move(std::int32_t distance, DrawingSurface& surface);
    void turnRight(std::int32_t angle);
    void turnLeft(std::int32_t angle);
    // Pen down with this width when above 0, up otherwise (the surface's width stays).
    void setPen(std::int32_t value, DrawingSurface& surface);
    void setColor(std::int32_t blue, std::int32_t green, std::int32_t red, DrawingSurface& surface);

private:
    struct Direction {
        long double cos;
        long double sin;
    };
    const Direction& directionOf(std::int32_t heading);

    // A drawing that wanders over a few thousand headings finds nearly all of them here. The
    // table (192 KiB) comes zeroed from the system, page by page as headings use it.
    static constexpr std::uint32_t kCachedHeadings = 4096;
    struct CachedDirection {
        Direction direction;
        std::int32_t heading;
        bool filled;  // all zero: empty
    };
    struct FreeTable {
        void operator()(CachedDirection* table) const { std::free(table); }
    };

    static void fillDirection(CachedDirection& slot, std::int32_t heading);
    void drawingMove(std::int32_t distance, DrawingSurface& surface);

    TurtleState state_;
    std::unique_ptr<CachedDirection[], FreeTable> cache_;
};

}  // namespace zelva
