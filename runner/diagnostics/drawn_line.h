// DrawnLine: a line a run drew, as the surface was given it, and whether any of it shows on the
// picture. The warnings count the lines that do not; the explainer and the window's index keep
// the line each command drew. Nothing here throws.
#pragma once

#include <cstdint>

namespace zelva {

// A line drawn, in the client pixels the surface was given (y down).
struct DrawnLine {
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
};

// True when `line`, drawn with a pen `width` wide, leaves no pixel on the picture (picture_size.h).
bool whollyOutside(const DrawnLine& line, std::int32_t width);

}  // namespace zelva
