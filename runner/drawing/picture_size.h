// The picture a run draws on: the window's client area, 792 x 766 pixels, whatever the screen.
// The canvas makes its image this size; the warnings judge against it whether a line leaves
// any pixel on it.
#pragma once

#include <cstdint>

namespace zelva {

inline constexpr std::int32_t kPictureWidth = 792;
inline constexpr std::int32_t kPictureHeight = 766;

}  // namespace zelva
