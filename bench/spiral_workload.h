// The drawing workload of the benchmark: a script of `count` pen-down moves of about 150 pixels
// each (100 to 200), every one with a turn before it, winding round and round like a spiral
// that keeps changing its step, and always staying inside the 792 x 766 picture by a margin
// of the pen's width. Along with the script come its segments, exactly as zelva draws them
// (the turtle's own geometry computes them), for the programs that draw without parsing.
#pragma once

#include <cstdint>
#include <string>

#include "bench/segment_file.h"

namespace zelva::bench {

struct SpiralWorkload {
    std::string script;
    SegmentList segments;
};

SpiralWorkload makeSpiral(std::int32_t count, std::int32_t penWidth, std::uint64_t seed);

}  // namespace zelva::bench
