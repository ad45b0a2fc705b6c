// DrawingSurface: where the turtle's lines go. Abstract so that the same runner draws on the
// window, on an offscreen picture, or into a recording for tests.
// Coordinates are signed 32-bit client pixels, origin at the top-left, y growing downwards.
// The pen is width 1, black until set; it belongs to the surface and is never reset by a run.
#pragma once

#include <cstdint>

namespace zelva {

class DrawingSurface {
public:
    DrawingSurface() = default;
    virtual ~DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // Called only with widths above 0.
    virtual void setPenWidth(std::int32_t width) = 0;
    // A Windows colour value 0x00BBGGRR: red in the low byte.
    virtual void setPenColor(std::uint32_t bgr) = 0;
    virtual void moveTo(std::int32_t x, std::int32_t y) = 0;
    // Draws from the current point to (x, y), which becomes the current point.
    virtual void lineTo(std::int32_t x, std::int32_t y) = 0;
};

// Draws nothing: for a pass over a script that only reads it (its warnings, its listing).
class NullSurface final : public DrawingSurface {
public:
    void setPenWidth(std::int32_t) override {}
    void setPenColor(std::uint32_t) override {}
    void moveTo(std::int32_t, std::int32_t) override {}
    void lineTo(std::int32_t, std::int32_t) override {}
};

}  // namespace zelva
