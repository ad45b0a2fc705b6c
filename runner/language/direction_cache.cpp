#include "runner/language/direction_cache.h"

#include <sys/mman.h>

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

// A mapping starts on a page boundary, which is aligned for any slot.
DirectionCache::Table DirectionCache::zeroedTable(std::uint32_t slots) {
    static_assert(alignof(Slot) <= 4096);
    const std::size_t bytes = std::size_t{slots} * sizeof(Slot);
    void* table =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (table == MAP_FAILED) throw std::bad_alloc();
    return Table(static_cast<Slot*>(table), Unmap(bytes));
}

void DirectionCache::Unmap::operator()(Slot* table) const { ::munmap(table, bytes_); }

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
