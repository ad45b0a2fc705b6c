#include "runner/language/direction_cache.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace zelva {
namespace {

// The 80 bits of the value; the 6 bytes of padding may hold anything.
bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Headings as drawings meet them: a walk back and forth, headings that share a slot in the
// small table (4096 apart) and in the large one (65536 apart), both ends of the 32-bit range,
// each again after others took its slot; then more new headings than it takes to grow the
// table, twice, so that the same headings are looked up before and after it grew.
std::vector<std::int32_t> headingsToLookUp() {
    std::vector<std::int32_t> headings;
    for (const std::int32_t base : {0, 90, -45}) {
        for (std::int32_t k = -3; k <= 3; ++k) headings.push_back(base + k * 4096);
        headings.push_back(base);
    }
    std::int32_t walk = 90;
    std::uint32_t state = 7;
    for (int i = 0; i < 300000; ++i) {
        state = state * 1103515245u + 12345u;
        walk += static_cast<std::int32_t>((state >> 16) % 719) - 359;
        headings.push_back(walk);
    }
    for (const std::int32_t base : {0, 90, -45, 359}) {
        for (std::int64_t k = -3; k <= 3; ++k)
            headings.push_back(static_cast<std::int32_t>(base + k * 65536));
        headings.push_back(base);
    }
    for (const std::int32_t end : {std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max(), -1, 65535, 65536}) {
        headings.push_back(end);
        headings.push_back(end);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t heading = 1000000; heading < 1000000 + 70000; ++heading)
            headings.push_back(heading);
    }
    return headings;
}

TEST(DirectionCacheTest, GivesTheBitsOfTheDirectionComputedAfresh) {
    DirectionCache cache;
    int differing = 0;
    for (const std::int32_t heading : headingsToLookUp()) {
        const CosSin cached = cache.lookup(heading);
        const CosSin fresh = directionOf(heading);
        if (!sameBits(cached.cos, fresh.cos) || !sameBits(cached.sin, fresh.sin)) {
            if (++differing <= 5) ADD_FAILURE() << "heading " << heading;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The angle is the product first, then the quotient, each rounded in extended precision; then
// FCOS and FSIN.
TEST(DirectionCacheTest, DirectionIsTheX87CosineAndSineOfTheHeadingInRadians) {
    constexpr long double kPi = 3.14159265358979323851280895940618620443274267017841339111328125L;
    for (const std::int32_t heading : {0, 1, 60, 90, -90, 81240, 2147483647}) {
        long double radians = static_cast<long double>(heading) * kPi;
        radians = radians / 180.0L;
        long double cos = radians;
        long double sin = radians;
        asm("fcos" : "+t"(cos));
        asm("fsin" : "+t"(sin));
        const CosSin direction = directionOf(heading);
        EXPECT_TRUE(sameBits(direction.cos, cos)) << heading;
        EXPECT_TRUE(sameBits(direction.sin, sin)) << heading;
    }
    EXPECT_EQ(directionOf(90).sin, 1.0L);
    EXPECT_EQ(directionOf(0).cos, 1.0L);
}

}  // namespace
}  // namespace zelva
