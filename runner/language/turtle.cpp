/*
 * Turns the turtle's position, pen width and colour into calls on the drawing surface. Both ends
 * of a line go through roundToPixel() and then the shift to the client origin, in unsigned
 * arithmetic so that overflow wraps.
 */
#include "runner/language/turtle.h"

#include <cmath>

namespace zelva {

namespace {

std::int32_t wrap32(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

}  // namespace

std::int32_t roundToPixel(double value) {
    // nearbyint rounds half to even in the default rounding mode.
    const double whole = std::nearbyint(value);
    // 2^63 itself does not fit in an int64, so the upper bound is exclusive; NaN fails both
    // compares.
    constexpr double kTwo63 = 9223372036854775808.0;
    if (whole >= -kTwo63 && whole < kTwo63) {
        return wrap32(static_cast<std::uint32_t>(static_cast<std::int64_t>(whole)));
    }
    if (!std::isfinite(whole)) return 0;
    // fmod is exact: the remainder modulo 2^32 of an integral double is its low 32 bits.
    const double low = std::fmod(whole, 4294967296.0);  // in (-2^32, 2^32), integral
    return wrap32(static_cast<std::uint32_t>(static_cast<std::int64_t>(low)));
}

std::int32_t clientX(double posX) {
    return wrap32(static_cast<std::uint32_t>(roundToPixel(posX)) + 400u);
}

// Client y grows downwards: posY 100 gives 300.
std::int32_t clientY(double posY) {
    return wrap32(400u - static_cast<std::uint32_t>(roundToPixel(posY)));
}

// The masks keep one part from carrying into the next: 256 counts as 0, -1 as 255.
std::uint32_t colorFromParts(std::int32_t blue, std::int32_t green, std::int32_t red) {
    const auto low8 = [](std::int32_t v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
    return (low8(blue) << 16) + (low8(green) << 8) + low8(red);
}

// Has to run before move() stores the new position, since state_ still holds the line's start.
void Turtle::drawLine(double x, double y, DrawingSurface& surface) {
    surface.moveTo(clientX(state_.posX), clientY(state_.posY));
    surface.lineTo(clientX(x), clientY(y));
}

void Turtle::setPen(std::int32_t value, DrawingSurface& surface) {
    state_.penWidth = value;
    if (value > 0) surface.setPenWidth(value);
}

void Turtle::setColor(std::int32_t blue, std::int32_t green, std::int32_t red,
                      DrawingSurface& surface) {
    surface.setPenColor(colorFromParts(blue, green, red));
}

}  // namespace zelva
