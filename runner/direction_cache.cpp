#include "runner/direction_cache.h"

#include <cstddef>
#include <new>

namespace zelva {

namespace {

// pi rounded to the 64-bit significand of the x87 extended format.
constexpr long double kPi = 3.14159265358979323851280895940618620443274267017841339111328125L;

}  // namespace

CosSin directionOf(std::int32_t heading) {
    // The product first, then the quotient: the rounding of each step shows in the picture.
    return x87CosSin(static_cast<long double>(heading) * kPi / 180.0L);
}

DirectionCache::DirectionCache() : slots_(zeroedTable(kSmallSlots)), slotMask_(kSmallSlots - 1) {}

// calloc's blocks are aligned for any fundamental type, long double included.
DirectionCache::Table DirectionCache::zeroedTable(std::uint32_t slots) {
    static_assert(alignof(Slot) <= alignof(std::max_align_t));
    Table table(static_cast<Slot*>(std::calloc(slots, sizeof(Slot))));
    if (!table) throw std::bad_alloc();
    return table;
}

[[gnu::noinline]] CosSin DirectionCache::fill(std::int32_t heading) {
    if (missesBeforeGrowing_ > 0 && --missesBeforeGrowing_ == 0) {
        // The small table's directions are not carried over: a script that has missed this
        // often fills the large one soon enough.
        slots_ = zeroedTable(kLargeSlots);
        slotMask_ = kLargeSlots - 1;
    }
    Slot& slot = slotOf(heading);
    slot.direction = directionOf(heading);
    slot.tag = tagOf(heading);
    return slot.direction;
}

}  // namespace zelva
