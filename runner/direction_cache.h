// The direction of a heading: the cosine and sine a move multiplies its distance by. Computed in
// x87 extended precision, heading * pi / 180 and then FCOS and FSIN (see x87_cos_sin.h), so
// that the same heading gives the same bits every time. DirectionCache keeps the directions of
// the headings met lately: scripts move far more often than they turn.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "runner/x87_cos_sin.h"

namespace zelva {

// The direction of `heading` degrees (90 is up), computed afresh.
CosSin directionOf(std::int32_t heading);

// A cache in front of directionOf(): lookup() gives exactly its bits. A heading has one slot,
// at heading modulo the table's size, so that a heading that goes back and forth finds the
// slots around it filled. The table comes zeroed from calloc, whose fresh pages cost nothing
// until touched: a short run pays only for the slots it uses.
class DirectionCache {
public:
    DirectionCache();  // throws std::bad_alloc

    CosSin lookup(std::int32_t heading) {
        Slot& slot = slots_[static_cast<std::uint32_t>(heading) & kSlotMask];
        if (slot.tag != tagOf(heading)) [[unlikely]]
            fill(slot, heading);
        return slot.direction;
    }

    // A hint: lookup(heading) may come soon.
    void prefetch(std::int32_t heading) {
        __builtin_prefetch(&slots_[static_cast<std::uint32_t>(heading) & kSlotMask]);
    }

private:
    static constexpr std::uint32_t kSlotsLog2 = 16;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotsLog2) - 1;

    struct Slot {
        CosSin direction;
        std::uint32_t tag;  // the heading's bits above the slot index, plus 1: 0 is empty
    };
    struct Free {
        void operator()(Slot* table) const { std::free(table); }
    };

    static std::uint32_t tagOf(std::int32_t heading) {
        return (static_cast<std::uint32_t>(heading) >> kSlotsLog2) + 1;
    }
    static void fill(Slot& slot, std::int32_t heading);

    std::unique_ptr<Slot[], Free> slots_;
};

}  // namespace zelva
