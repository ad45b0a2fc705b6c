// The text workloads of the benchmark, each exactly `size` bytes long and the same for the
// same seed:
//   noise: upper-case words, spaces, punctuation and line breaks, with a pen-up command now and
//          then; the cleaning pass drops almost every byte.
//   dense: nothing but bytes the cleaning pass keeps: pen-up moves, turns both ways and colour
//          commands, so the working copy is as long as the script and all of it is interpreted.
//          Turns are multiples of 15 degrees, as drawings mostly use, as often right as left,
//          so headings recur (the turtle computes the direction of a heading it has not met
//          lately anew, which is far dearer than the rest of a move).
//   turns: pen-up moves and turns both ways by any whole angle from 1 to 359 degrees, so the
//          heading wanders over hundreds of thousands of values and nearly every move after a
//          turn meets a heading the turtle has not met lately: the direction is computed anew.
//   spaces: spaces, then a short pen-down command at the very end: a script that is all
//          comment up to its last bytes, where a reader that looks at each byte until the first
//          kept one would crawl.
// All start with a byte that is no trigger, since the first byte is never dispatched.
#pragma once

#include <cstdint>
#include <cstdio>

namespace zelva::bench {

// Write to `out`; false when a write failed.
bool writeNoise(std::FILE* out, std::uint64_t size, std::uint64_t seed);
bool writeDense(std::FILE* out, std::uint64_t size, std::uint64_t seed);
bool writeTurns(std::FILE* out, std::uint64_t size, std::uint64_t seed);
bool writeSpaces(std::FILE* out, std::uint64_t size, std::uint64_t seed);

}  // namespace zelva::bench
