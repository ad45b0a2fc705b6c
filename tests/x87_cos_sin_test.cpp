#include "runner/language/x87_cos_sin.h"

#include <cmath>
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

// The 80 bits of the value; the 6 bytes of padding may hold anything.
bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// How many steps of the last bit lie between a and b (of the same sign, not zero).
std::int64_t ulpsApart(long double a, long double b) {
    std::uint64_t mantissaA = 0;
    std::uint64_t mantissaB = 0;
    std::memcpy(&mantissaA, &a, 8);
    std::memcpy(&mantissaB, &b, 8);
    int exponentA = 0;
    int exponentB = 0;
    std::frexp(a, &exponentA);
    std::frexp(b, &exponentB);
    if (exponentA != exponentB) return std::numeric_limits<std::int64_t>::max();
    return mantissaA > mantissaB ? static_cast<std::int64_t>(mantissaA - mantissaB)
                                 : static_cast<std::int64_t>(mantissaB - mantissaA);
}

struct WorkedValue {
    std::int32_t heading;
    long double cos;
    long double sin;
};

// Worked out apart from any processor, to 400 bits: the angle rounded as the turtle rounds it,
// then its cosine and sine, both with the argument reduced exactly and with pi to 66 bits as the
// x87 reduces it. Only headings where both agree, and where both lie within a quarter of the
// last bit of the value below, are here: far from a tie, where a processor that rounds its
// result correctly gives these bits. Intel's manuals promise less, an error below one step of
// the last bit, and Intel's and AMD's results are known to differ in the last bit near ties: a
// result may stand one step away on a processor not at hand, and no further.
constexpr WorkedValue kWorkedValues[] = {
    {0, 1.0L, 0.0L},
    {18, 0xf378709a22a7faf3p-64L, 0x9e3779b97f4a7c16p-65L},
    {36, 0xcf1bbcdcbfa53e0bp-64L, 0x96791823aad2ef6ep-64L},
    {72, 0x9e3779b97f4a7c15p-65L, 0xf378709a22a7faf3p-64L},
    {-72, 0x9e3779b97f4a7c15p-65L, -0xf378709a22a7faf3p-64L},
    {120, -0x8000000000000003p-64L, 0xddb3d742c265539cp-64L},
    {-120, -0x8000000000000003p-64L, -0xddb3d742c265539cp-64L},
    {204, -0xe9de1d77fbfcaa16p-64L, -0xd03fc90830d687eap-65L},
    {345, 0xf746ea3a45f8a62bp-64L, -0x8483ee0c98348345p-65L},
};

// Within one step of the last bit of `worked`; exactly it when it is 0 or 1 in size.
bool closeTo(long double got, long double worked) {
    if (worked == 0.0L || std::fabs(worked) == 1.0L) return sameBits(got, worked);
    return ulpsApart(got, worked) <= 1;
}

TEST(X87CosSinTest, GivesTheWorkedOutBitsOfTheTurtlesHeadings) {
    for (const WorkedValue& row : kWorkedValues) {
        const CosSin got = x87CosSin(angleOf(row.heading));
        EXPECT_TRUE(closeTo(got.cos, row.cos)) << "cos of heading " << row.heading;
        EXPECT_TRUE(closeTo(got.sin, row.sin)) << "sin of heading " << row.heading;
    }
}

// A quarter turn's other part is what is left of pi's rounding, whose bits depend on the
// processor's own pi; the part that is 1 is exactly 1.
TEST(X87CosSinTest, QuarterTurnsGiveOneAndAlmostNothing) {
    const struct {
        std::int32_t heading;
        bool cosIsOne;
        long double one;
    } table[] = {{90, false, 1.0L}, {-90, false, -1.0L}, {180, true, -1.0L}, {270, false, -1.0L}};
    for (const auto& row : table) {
        const CosSin got = x87CosSin(angleOf(row.heading));
        EXPECT_EQ(row.cosIsOne ? got.cos : got.sin, row.one) << row.heading;
        EXPECT_LT(std::fabs(row.cosIsOne ? got.sin : got.cos), 0x1p-60L) << row.heading;
    }
}

// The instructions themselves, not the C library: heading 81240 is 1418 radians, and the x87
// takes 451 half turns off it with pi to 66 bits, which moves its cosine 29 steps of the last
// bit and its sine 17 away from those of cosl and sinl (worked out as above). A move of 9 from
// there ends on a tie with these bits and just below it with cosl's: a pixel apart.
TEST(X87CosSinTest, ReducesTheAngleAsTheX87DoesNotAsTheCLibraryDoes) {
    const CosSin got = x87CosSin(angleOf(81240));
    EXPECT_TRUE(closeTo(got.cos, -0x8000000000000376p-64L));
    EXPECT_TRUE(closeTo(got.sin, -0xddb3d742c265519ep-64L));
    EXPECT_GE(ulpsApart(got.cos, std::cos(angleOf(81240))), 20);
    EXPECT_GE(ulpsApart(got.sin, std::sin(angleOf(81240))), 10);
}

long double fcos(long double radians) {
    asm("fcos" : "+t"(radians));
    return radians;
}

long double fsin(long double radians) {
    asm("fsin" : "+t"(radians));
    return radians;
}

// FCOS and FSIN apart, each its own instruction, not FSINCOS: on some processors (an Intel
// Xeon, for one) FSINCOS differs from them in the last bit near ties, on hundreds of headings
// within 200000 degrees, which worked values far from ties cannot show. Every heading within
// 200000 degrees of 0, and headings spread over the whole 32-bit range with both ends.
TEST(X87CosSinTest, GivesTheBitsOfFcosAndFsinNotOfFsincos) {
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
