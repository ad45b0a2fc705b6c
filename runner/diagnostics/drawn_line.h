// DrawnLine: a line a command drew, as the warnings judge it and the listings and the window's
// index show it.
#pragma once

#include <cstdint>

namespace zelva {

// In the client pixels the surface was given (y down).
struct DrawnLine {
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
};

}  // namespace zelva
