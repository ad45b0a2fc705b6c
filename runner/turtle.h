// The turtle: a position in a plane with y up, a heading in whole degrees (90 is up the
// window) and a pen that is down while penWidth is above 0. Its operations draw on a
// DrawingSurface whose client pixel (400, 400) is the turtle's origin.
// All integer arithmetic wraps in 32 bits; a move is evaluated in x87 extended precision.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "runner/drawing_surface.h"
#include "runner/extended_bytes.h"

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
    void turnRight(std::int32_t angle) { turnBy(0u - static_cast<std::uint32_t>(angle)); }
    void turnLeft(std::int32_t angle) { turnBy(static_cast<std::uint32_t>(angle)); }
    // A hint: a move in `heading` may come soon. Fetches what the move will look at.
    void prefetchDirection(std::int32_t heading) { __builtin_prefetch(&slotOf(heading)); }
    // Pen down with this width when above 0, up otherwise (the surface's width stays).
    void setPen(std::int32_t value, DrawingSurface& surface);
    void setColor(std::int32_t blue, std::int32_t green, std::int32_t red, DrawingSurface& surface);

private:
    struct Direction {
        long double cos;
        long double sin;
    };

    // A drawing finds the directions of the headings it met lately here: a heading has one
    // slot, at heading modulo the table's size, so that a heading that goes back and forth
    // finds the slots around it filled. 32 bytes a slot, two to a cache line. The table starts
    // with 4096 slots (128 KiB) and grows once to 65536 (2 MiB) when a drawing keeps meeting
    // new headings: every page of it costs a page fault, which on a virtual machine can take
    // longer than a short script's whole run. The interpreter fetches the slots of the moves
    // it has read ahead, so a table beyond the processor's second-level cache still pays.
    // Tables come zeroed from the system, whose pages cost nothing until touched.
    static constexpr std::uint32_t kFirstSlotsLog2 = 12;
    static constexpr std::uint32_t kGrownSlotsLog2 = 16;
    static constexpr std::uint32_t kMissesBeforeGrowing = 65536;
    struct alignas(32) CachedDirection {
        ExtendedBytes cos;
        // The heading's bits above the slot index, plus 1: 0 is an empty slot.
        std::uint32_t tag;
        ExtendedBytes sin;
    };
    // The table lies in a block from calloc, aligned within it.
    struct FreeTable {
        void* block;
        void operator()(CachedDirection*) const { std::free(block); }
    };
    using Table = std::unique_ptr<CachedDirection[], FreeTable>;
    static Table zeroedTable(std::uint32_t slotsLog2);

    CachedDirection& slotOf(std::int32_t heading) {
        return cache_[static_cast<std::uint32_t>(heading) & slotMask_];
    }
    std::uint32_t tagOf(std::int32_t heading) const {
        return (static_cast<std::uint32_t>(heading) >> slotsLog2_) + 1;
    }
    // Turns by `angle` degrees to the left, wrapping.
    void turnBy(std::uint32_t angle) {
        state_.heading =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.heading) + angle);
    }
    // One coordinate of a move, evaluated in extended precision; only the sum is rounded.
    static double along(long double unit, long double distance, double from) {
        return static_cast<double>(unit * distance + static_cast<long double>(from));
    }
    void growTable();
    Direction newDirection(std::int32_t heading);
    void moveInNewHeading(std::int32_t distance);
    void drawingMove(std::int32_t distance, DrawingSurface& surface);

    TurtleState state_;
    Table cache_;
    std::uint32_t slotsLog2_ = kFirstSlotsLog2;
    std::uint32_t slotMask_ = (1u << kFirstSlotsLog2) - 1;
    std::uint32_t missesBeforeGrowing_ = kMissesBeforeGrowing;
};

// Inline, as the interpreter calls it for every move.
inline void Turtle::move(std::int32_t distance, DrawingSurface& surface) {
    if (state_.penWidth > 0) {
        drawingMove(distance, surface);
        return;
    }
    // Nothing to draw: each sum goes straight from the x87 unit into the state, so that the
    // chain from one move to the next is a load, a multiply-add and a store. Kept apart from
    // drawingMove() because the compiler merged the two and routed every sum through SSE
    // registers and the stack; the empty asm keeps it from pairing the two stores the same way.
    CachedDirection& slot = slotOf(state_.heading);
    if (slot.tag != tagOf(state_.heading)) [[unlikely]] {
        moveInNewHeading(distance);
        return;
    }
    state_.posX = along(loadExtended(slot.cos), distance, state_.posX);
    asm("" : "+m"(state_.posX));
    state_.posY = along(loadExtended(slot.sin), distance, state_.posY);
}

}  // namespace zelva
