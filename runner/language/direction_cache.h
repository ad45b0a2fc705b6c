// The direction of a heading: the cosine and sine a move multiplies its distance by. Computed in
// x87 extended precision, heading * pi / 180 and then FCOS and FSIN (see x87_cos_sin.h), so
// that the same heading gives the same bits every time. DirectionCache keeps the directions of
// the headings met lately: scripts move far more often than they turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "runner/language/x87_cos_sin.h"

namespace zelva {

// The direction of `heading` degrees (90 is up), computed afresh.
CosSin directionOf(std::int32_t heading);

// A cache in front of directionOf(): lookup() gives exactly its bits. A heading has one slot,
// at heading modulo the table's size, so that a heading that goes back and forth finds the
// slots around it filled. The table is mapped from the system, zeroed, and its pages cost
// nothing until touched. It starts small, so that a short run touches few pages, and grows
// once, to kLargeSlots, when a script keeps meeting headings it has not seen: after as many
// misses as the large table has slots. Its pages go back to the system when it is dropped
// (from calloc, a freed table could stay in the heap and count for the rest of the run).
class DirectionCache {
public:
    static constexpr std::uint32_t kSmallSlots = 1u << 12;
    static constexpr std::uint32_t kLargeSlots = 1u << 16;

    DirectionCache();  // throws std::bad_alloc

    CosSin lookup(std::int32_t heading) {
        Slot& slot = slotOf(heading);
        if (slot.tag != tagOf(heading)) [[unlikely]]
            return fill(heading);
        return slot.direction;
    }

    // A hint: lookup(heading) may come soon.
    void prefetch(std::int32_t heading) { __builtin_prefetch(&slotOf(heading)); }

private:
    struct Slot {
        CosSin direction;
        std::uint64_t tag;  // the heading's 32 bits plus 1: 0 is empty
    };
    class Unmap {
    public:
        explicit Unmap(std::size_t bytes = 0) : bytes_(bytes) {}
        void operator()(Slot* table) const;

    private:
        std::size_t bytes_;
    };
    using Table = std::unique_ptr<Slot[], Unmap>;

    static std::uint64_t tagOf(std::int32_t heading) {
        return std::uint64_t{static_cast<std::uint32_t>(heading)} + 1;
    }
    static Table zeroedTable(std::uint32_t slots);  // throws std::bad_alloc

    Slot& slotOf(std::int32_t heading) {
        return slots_[static_cast<std::uint32_t>(heading) & slotMask_];
    }
    CosSin fill(std::int32_t heading);  // throws std::bad_alloc when growing

    Table slots_;
    std::uint32_t slotMask_;
    std::uint32_t missesBeforeGrowing_ = kLargeSlots;
};

}  // namespace zelva
