// An x87 extended value kept in its 10 bytes, without the 6 bytes of padding that a long double
// takes in memory. Loaded and stored by the x87 itself: memcpy would copy it by way of the
// stack, and a load that follows two narrower stores waits for them to reach the cache.
#pragma once

#if !defined(__x86_64__) && !defined(__i386__)
#error "zelva keeps x87 extended values: build it for x86-64 (or x86)"
#endif

namespace zelva {

struct ExtendedBytes {
    unsigned char bytes[10];
};

inline long double loadExtended(const ExtendedBytes& from) {
    long double value;
    asm("fldt %1" : "=t"(value) : "m"(from));
    return value;
}

inline void storeExtended(ExtendedBytes& to, long double value) {
    asm("fstpt %0" : "=m"(to) : "t"(value) : "st");
}

}  // namespace zelva
