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
//   slips: one slip of the README's table, COUNT times over after a start that puts the pen
//          down where the slip needs it, and no command after them (see kSlips for the kinds):
//          a script with millions of warnings, each to be found, counted and placed.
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

// A kind of slip for writeSlips(): its name (that of the warning it gives), the bytes before the
// first and the slip itself.
struct Slip {
    const char* name;
    const char* start;
    const char* slip;
};
inline constexpr Slip kSlips[] = {
    {"noNumber", "x", "d(x)"},
    {"numberCut", "x", "h(90)"},
    {"droppedInNumber", "x", "d(1 0)"},
    {"triggerSkipped", "x", "hd(5)"},
    {"triggerEndsNumber", "x", "d(12d(5)"},
    {"colorWraps", "x", "colr(300x0x0)"},
    {"numberWraps", "x", "d(99999999999)"},
    {"upperCaseTrigger", "x", "D(1)"},
    {"capitalWord", "xn(1)", "Left(90)"},
    {"capitalWordRunsInstead", "x", "Colr(0x180x230)"},
    {"noTurn", "x", "ho(90)"},
    {"numberEndsEarly", "x", "d(1e3)"},
    {"minusInside", "x", "d(10-0)"},
    {"linesOutside", "xn(1)", "d(9999)"},
};
// `slip`'s start, then `count` copies of it; false when a write failed.
bool writeSlips(std::FILE* out, const Slip& slip, std::uint64_t count);

}  // namespace zelva::bench
