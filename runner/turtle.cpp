#include "runner/turtle.h"

#include <cmath>
#include <new>

namespace zelva {

namespace {

// pi rounded to the 64-bit significand of the x87 extended format.
constexpr long double kPi = 3.14159265358979323851280895940618620443274267017841339111328125L;

std::int32_t wrap32(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

}  // namespace

std::int32_t roundToPixel(double value) {
    // nearbyint rounds half to even in the default rounding mode.
    const double whole = std::nearbyint(value);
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

std::int32_t clientY(double posY) {
    return wrap32(400u - static_cast<std::uint32_t>(roundToPixel(posY)));
}

std::uint32_t colorFromParts(std::int32_t blue, std::int32_t green, std::int32_t red) {
    const auto low8 = [](std::int32_t v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
    return (low8(blue) << 16) + (low8(green) << 8) + low8(red);
}

Turtle::Turtle(const TurtleState& start)
    : state_(start),
      cache_(static_cast<CachedDirection*>(std::calloc(kCachedHeadings, sizeof(CachedDirection)))) {
    if (!cache_) throw std::bad_alloc();
}

// Out of line: it runs only for headings not met lately, and keeps the cosine and sine calls
// out of the body of move(), where they would crowd the registers of the common path.
[[gnu::noinline]] void Turtle::fillDirection(CachedDirection& slot, std::int32_t heading) {
    // The product first, then the quotient: the rounding of each step shows in the picture.
    const long double a = static_cast<long double>(heading) * kPi / 180.0L;
    slot.direction = {cosl(a), sinl(a)};
    slot.heading = heading;
    slot.filled = true;
}

const Turtle::Direction& Turtle::directionOf(std::int32_t heading) {
    CachedDirection& slot = cache_[static_cast<std::uint32_t>(heading) % kCachedHeadings];
    if (!slot.filled || slot.heading != heading) fillDirection(slot, heading);
    return slot.direction;
}

namespace {

// One coordinate of a move, evaluated in extended precision; only the sum is rounded to double.
inline double along(long double unit, long double distance, double from) {
    return static_cast<double>(unit * distance + static_cast<long double>(from));
}

}  // namespace

void Turtle::move(std::int32_t distance, DrawingSurface& surface) {
    if (state_.penWidth > 0) {
        drawingMove(distance, surface);
        return;
    }
    // Nothing to draw: each sum goes straight from the x87 unit into the state, so that the
    // chain from one move to the next is a load, a multiply-add and a store. Kept apart from
    // drawingMove() because the compiler merged the two and routed every sum through SSE
    // registers and the stack; the empty asm keeps it from pairing the two stores the same way.
    const Direction& direction = directionOf(state_.heading);
    state_.posX = along(direction.cos, distance, state_.posX);
    asm("" : "+m"(state_.posX));
    state_.posY = along(direction.sin, distance, state_.posY);
}

[[gnu::noinline]] void Turtle::drawingMove(std::int32_t distance, DrawingSurface& surface) {
    const Direction& direction = directionOf(state_.heading);
    const double x = along(direction.cos, distance, state_.posX);
    const double y = along(direction.sin, distance, state_.posY);
    surface.moveTo(clientX(state_.posX), clientY(state_.posY));
    surface.lineTo(clientX(x), clientY(y));
    state_.posX = x;
    state_.posY = y;
}

void Turtle::turnRight(std::int32_t angle) {
    state_.heading =
        wrap32(static_cast<std::uint32_t>(state_.heading) - static_cast<std::uint32_t>(angle));
}

void Turtle::turnLeft(std::int32_t angle) {
    state_.heading =
        wrap32(static_cast<std::uint32_t>(state_.heading) + static_cast<std::uint32_t>(angle));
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
