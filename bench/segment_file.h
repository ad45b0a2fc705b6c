// The segments of a drawing, as the plain drawing programs of the benchmark read them: no
// script to parse, only what to draw. Little-endian 32-bit integers: the pen width, the number
// of segments, then x1 y1 x2 y2 for each, in client pixels (y down). Python reads the same
// file with array("i").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelva::bench {

struct Segment {
    std::int32_t x1, y1, x2, y2;
};

struct SegmentList {
    std::int32_t penWidth = 1;
    std::vector<Segment> segments;
};

bool writeSegmentFile(const std::string& name, const SegmentList& list);
std::optional<SegmentList> readSegmentFile(const std::string& name);

}  // namespace zelva::bench
