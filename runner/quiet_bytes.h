// The explainer's vector kernel: how far the bytes from a point on need no look of their own
// between two commands (ASCII that is no trigger letter, nor an upper-case one right before
// "("), and how many line breaks are among them. SSE2, or AVX2 or AVX-512 where the processor
// has them; all give the same answer as the plain loop, which tests hold them to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zelva {

struct QuietRun {
    std::size_t length = 0;      // quiet bytes from the start
    std::size_t lineBreaks = 0;  // LF bytes among them
    std::size_t afterBreak = 0;  // bytes after the last of them (all, when there is none)
};

// Looks at bytes[0] to bytes[size] (one byte more than it may pass over: the one after an
// upper-case letter); passes over whole blocks only, so it may stop short of a loud byte.
QuietRun quietRun(const std::uint8_t* bytes, std::size_t size);

// Every kernel this processor can run, the one quietRun uses first, so that tests can hold them
// all to the plain loop.
struct QuietRunKernel {
    const char* name;
    QuietRun (*run)(const std::uint8_t* bytes, std::size_t size);
};
std::span<const QuietRunKernel> quietRunKernels();

// The plain loop, the kernels' reference. Looks at the same bytes and stops at the first loud
// one or at `size`.
QuietRun quietRunByteByByte(const std::uint8_t* bytes, std::size_t size);

}  // namespace zelva
