// The block kernel of the cleaning pass: copies the kept bytes of a block, in order, and drops
// the rest. Vector code at the program's kernel level (kernel_level.h: AVX-512 with VBMI2, AVX2,
// SSE2 or plain C++), chosen once; all of them give the same bytes. A second form
// also points out, at little cost, where the script as written may hold what the working copy
// loses (see script_notes.h): a kept digit, "-", "(" or ")" right after a dropped byte, and any
// kept byte right after an upper-case letter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runner/processor/kernel_level.h"

namespace zelva {

// Appends the kept bytes of [in, in + n) at `out`, which has room for n bytes, and returns
// how many there were. May write anywhere in [out, out + n).
std::size_t copyKeptBytes(const std::uint8_t* in, std::size_t n, std::uint8_t* out);

// The blocks of a call of the second form where a kept digit, "-", "(" or ")" follows a dropped
// byte, or a kept byte follows an upper-case letter (the note finder sorts out which of them
// close a note or belong to a word written with capitals):
// each block starts `at` bytes into the call's bytes, after `keptBefore` kept bytes of the call;
// bit i of `kept` and `candidates` stands for its byte i (a block is at most 64 bytes).
struct NoteCandidates {
    struct Block {
        std::uint32_t at;
        std::uint32_t keptBefore;
        std::uint64_t kept;
        std::uint64_t candidates;
    };
    // Room for at least n / 16 + 1 blocks, the most a call of n bytes records; count is 0
    // before the call.
    Block* blocks = nullptr;
    std::size_t count = 0;
    // In and out: whether the byte before the call's first was kept (false at the script's
    // start), and then whether its last was.
    bool lastKept = false;
    // In and out: whether the byte before the call's first was an upper-case letter, and then
    // whether its last was.
    bool lastUpper = false;
    // In and out: the same for a letter of either case.
    bool lastLetter = false;
    // Out: the call's last kept byte, if it had any (null before the call).
    const std::uint8_t* lastKeptByte = nullptr;
};
std::size_t copyKeptBytes(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                          NoteCandidates& notes);

// Every kernel this processor can run, best first, so that tests can hold them all to the same
// bytes and the same candidates as the scalar one, which comes last.
struct KeptBytesKernel {
    KernelLevel level;
    std::size_t (*copy)(const std::uint8_t* in, std::size_t n, std::uint8_t* out);
    std::size_t (*copyNoting)(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                              NoteCandidates& notes);
};
std::span<const KeptBytesKernel> keptBytesKernels();

}  // namespace zelva
