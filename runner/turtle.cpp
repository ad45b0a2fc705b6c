#include "runner/turtle.h"

#include <cmath>
#include <memory>
#include <new>

#include "runner/x87_cos_sin.h"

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

Turtle::Turtle(const TurtleState& start) : state_(start), cache_(zeroedTable(kFirstSlotsLog2)) {
    if (!cache_) throw std::bad_alloc();
}

// calloc, and not an aligned allocation that would then have to be zeroed: a table this large
// comes as fresh pages, zero without being touched, so a short run pays a page fault only for
// the slots it uses. Such a block starts 16 bytes into a page, though, so one slot more leaves
// room to start the table at the alignment its slots declare.
Turtle::Table Turtle::zeroedTable(std::uint32_t slotsLog2) {
    const std::size_t bytes = sizeof(CachedDirection) << slotsLog2;
    std::size_t room = bytes + sizeof(CachedDirection);
    void* const block = std::calloc(1, room);
    if (block == nullptr) return Table();
    void* start = block;
    std::align(alignof(CachedDirection), bytes, start, room);
    return Table(static_cast<CachedDirection*>(start), FreeTable{block});
}

// Without the memory for it the small table serves on: a larger one only saves time.
[[gnu::noinline]] void Turtle::growTable() {
    if (Table grown = zeroedTable(kGrownSlotsLog2)) {
        cache_ = std::move(grown);
        slotsLog2_ = kGrownSlotsLog2;
        slotMask_ = (1u << kGrownSlotsLog2) - 1;
    }
}

// Computes the direction of a heading not in the table and keeps it there, in a table grown
// first when the time has come. It returns the values too, so that a move can use them while
// they are still in the x87's registers.
[[gnu::always_inline]] inline Turtle::Direction Turtle::newDirection(std::int32_t heading) {
    if (missesBeforeGrowing_ > 0 && --missesBeforeGrowing_ == 0) [[unlikely]]
        growTable();
    // The product first, then the quotient: the rounding of each step shows in the picture.
    const long double a = static_cast<long double>(heading) * kPi / 180.0L;
    const CosSin direction = x87CosSin(a);
    CachedDirection& slot = slotOf(heading);
    storeExtended(slot.cos, direction.cos);
    storeExtended(slot.sin, direction.sin);
    slot.tag = tagOf(heading);
    return {direction.cos, direction.sin};
}

// The pen-up move in a heading not in the table. Out of line, so that the common path of
// move() calls nothing and saves no registers; the cosine and sine go from the x87 stack into
// the sums.
[[gnu::noinline]] void Turtle::moveInNewHeading(std::int32_t distance) {
    const Direction direction = newDirection(state_.heading);
    state_.posX = along(direction.cos, distance, state_.posX);
    asm("" : "+m"(state_.posX));
    state_.posY = along(direction.sin, distance, state_.posY);
}

[[gnu::noinline]] void Turtle::drawingMove(std::int32_t distance, DrawingSurface& surface) {
    CachedDirection& slot = slotOf(state_.heading);
    const Direction direction = slot.tag != tagOf(state_.heading)
                                    ? newDirection(state_.heading)
                                    : Direction{loadExtended(slot.cos), loadExtended(slot.sin)};
    const double x = along(direction.cos, distance, state_.posX);
    const double y = along(direction.sin, distance, state_.posY);
    surface.moveTo(clientX(state_.posX), clientY(state_.posY));
    surface.lineTo(clientX(x), clientY(y));
    state_.posX = x;
    state_.posY = y;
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
