// The cosine and sine of an angle in radians as the x87 unit computes them (FCOS and FSIN), for
// the turtle's moves. Header-only, throws nothing; builds only for x86 processors, whose pictures
// are the ones this program reproduces.
#pragma once

#if !defined(__x86_64__) && !defined(__i386__)
#error "zelva draws with the x87 unit's cosine and sine: build it for x86-64 (or x86)"
#endif

namespace zelva {

struct CosSin {
    long double cos;
    long double sin;
};

// Why the instructions and not cosl/sinl: the x87 reduces the argument modulo pi rounded to
// 66 bits, while the C library reduces it exactly. Their last bits differ, and for headings
// far from 0 by enough to move a line's end by a pixel (heading 81240, distance 9: x is -4.5,
// a tie, with the x87 and just below it with cosl). The pictures to reproduce are those of FCOS
// and FSIN. FSINCOS, which gives both in about half their time, is not used: on some
// processors (an Intel Xeon, for one) its last bit differs from theirs on hundreds of headings
// within 200000 degrees, and the x87 is not correctly rounded, so nothing but the two
// instructions themselves gives their bits. The argument stays far below 2^63, where they would
// leave it unreduced: a heading of 2^31 degrees is 3.7e7 radians.
inline CosSin x87CosSin(long double radians) {
    long double cos = radians;
    long double sin = radians;
    asm("fcos" : "+t"(cos));
    asm("fsin" : "+t"(sin));
    return {cos, sin};
}

}  // namespace zelva
