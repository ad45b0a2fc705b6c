// BlockMasks: what the place sweep needs to know of each byte of a block of up to 64 bytes of
// the script, one bit a byte (bit i for byte i): whether it is kept (isKeptByte), a line feed,
// from 128 on, or a control character other than the line feed (below 0x20, or DEL). Vector
// kernels take whole blocks of 64 at the program's kernel level (kernel_level.h), down to the
// plain form, which takes any count and is what the others are held to. Throws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runner/processor/kernel_level.h"

namespace zelva {

struct BlockMasks {
    std::uint64_t kept, lineFeeds, high, controls;
    friend bool operator==(const BlockMasks&, const BlockMasks&) = default;
};

// The masks of the `count` bytes at `bytes`, count at most 64; the bits above count are 0.
BlockMasks blockMasksPlain(const std::uint8_t* bytes, std::size_t count);

// A kernel: the masks of the 64 bytes at `bytes`.
struct BlockMasksKernel {
    KernelLevel level;
    BlockMasks (*masks)(const std::uint8_t* bytes);
};

// Every kernel this processor can run, best first, down to the plain one.
std::span<const BlockMasksKernel> blockMasksKernels();

// The masks of 64 bytes by the kernel of the program's level, chosen on the first call.
BlockMasks (*blockMasksOf64())(const std::uint8_t* bytes);

}  // namespace zelva
