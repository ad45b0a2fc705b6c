// StreamHash: a fast 64-bit hash of a stream of bytes fed in spans of any size, whose value can
// be taken at any point without ending the stream: the same bytes give the same value however
// they were split. Made to notice that a file read twice did not give the same bytes, at a cost
// a run does not feel (a few tenths of a cycle a byte); not to resist someone who sets out to
// make two contents collide. Whole blocks go through a kernel of the program's level
// (kernel_level.h); all of them give the same value. Throws nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "runner/processor/kernel_level.h"

namespace zelva {

class StreamHash {
public:
    // The bytes are taken a block at a time; a block not yet complete waits in the hash.
    static constexpr std::size_t kBlockSize = 1024;

    StreamHash();

    void add(std::span<const std::uint8_t> bytes);
    // The hash of all the bytes added so far.
    std::uint64_t value() const;
    std::uint64_t length() const { return length_; }

private:
    std::array<std::uint64_t, 4> lanes_;
    std::array<std::uint8_t, kBlockSize> pending_;
    std::size_t pendingCount_ = 0;
    std::uint64_t length_ = 0;
};

// A kernel: adds `blocks` whole blocks at `bytes` to the four `lanes`. Every kernel this
// processor can run, best first down to the plain one, so that tests can hold them to it.
struct StreamHashKernel {
    KernelLevel level;
    void (*addBlocks)(std::uint64_t* lanes, const std::uint8_t* bytes, std::size_t blocks);
};
std::span<const StreamHashKernel> streamHashKernels();

}  // namespace zelva
