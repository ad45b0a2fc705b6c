#include "runner/language/x87_cos_sin.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace zelva {
namespace {

// pi to 64 bits, and the angle of a heading, as the turtle forms them.
constexpr long double kPi = 3.14159265358979323851280895940618620443274267017841339111328125L;

long double angleOf(std::int32_t heading) {
    return static_cast<long double>(heading) * kPi / 180.0L;
}

long double fcos(long double radians) {
    asm("fcos" : "+t"(radians));
    return radians;
}

long double fsin(long double radians) {
    asm("fsin" : "+t"(radians));
    return radians;
}

// The 80 bits of the value; the 6 bytes of padding may hold anything.
bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The pictures the turtle must give are those of FCOS and FSIN apart, each its own instruction;
// FSINCOS, faster, differs from them in the last bit on some processors. Every heading within
// 200000 degrees of 0, and headings spread over the whole 32-bit range with both ends.
TEST(X87CosSinTest, GivesTheBitsOfFcosAndFsin) {
    std::vector<std::int32_t> headings;
    for (std::int32_t heading = -200000; heading <= 200000; ++heading) headings.push_back(heading);
    constexpr std::int64_t kSpread = 4294967296 / 100003;
    for (std::int64_t heading = std::numeric_limits<std::int32_t>::min();
         heading <= std::numeric_limits<std::int32_t>::max(); heading += kSpread) {
        headings.push_back(static_cast<std::int32_t>(heading));
    }
    headings.push_back(std::numeric_limits<std::int32_t>::max());
    int differing = 0;
    for (const std::int32_t heading : headings) {
        const long double radians = angleOf(heading);
        const CosSin both = x87CosSin(radians);
        if (!sameBits(both.cos, fcos(radians)) || !sameBits(both.sin, fsin(radians))) {
            if (++differing <= 5) ADD_FAILURE() << "heading " << heading;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace zelva
