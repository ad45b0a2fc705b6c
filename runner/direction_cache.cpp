#include "runner/direction_cache.h"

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

// calloc's blocks are aligned for any fundamental type, long double included.
DirectionCache::DirectionCache()
    : slots_(static_cast<Slot*>(std::calloc(std::size_t{1} << kSlotsLog2, sizeof(Slot)))) {
    if (!slots_) throw std::bad_alloc();
}

[[gnu::noinline]] void DirectionCache::fill(Slot& slot, std::int32_t heading) {
    slot.direction = directionOf(heading);
    slot.tag = tagOf(heading);
}

}  // namespace zelva
