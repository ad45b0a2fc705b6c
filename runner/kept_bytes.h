// The block kernel of the cleaning pass: copies the kept bytes of a block, in order, and drops
// the rest. Vector code, chosen once for the processor at hand (AVX-512 with VBMI2 where there
// is one, else AVX2, else SSE2, else plain C++); all of them give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zelva {

// Appends the kept bytes of [in, in + n) at `out`, which has room for n bytes, and returns
// how many there were. May write anywhere in [out, out + n).
std::size_t copyKeptBytes(const std::uint8_t* in, std::size_t n, std::uint8_t* out);

// Every kernel this processor can run, the one copyKeptBytes uses first, so that tests can
// hold them all to the same bytes.
struct KeptBytesKernel {
    const char* name;
    std::size_t (*copy)(const std::uint8_t* in, std::size_t n, std::uint8_t* out);
};
std::span<const KeptBytesKernel> keptBytesKernels();

}  // namespace zelva
