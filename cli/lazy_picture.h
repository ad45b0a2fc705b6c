// LazyPicture: the offscreen picture of zelva-render, which loads the picture module (and with
// it Qt's graphics libraries) only when a line is drawn or the picture is saved. Until then it
// keeps the pen and the current point, and hands them on when the picture is made.
// Failing to load the module throws std::runtime_error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/picture_module.h"
#include "runner/drawing/drawing_surface.h"

namespace zelva {

class LazyPicture : public DrawingSurface {
public:
    // `moduleFolders`: the folders to look for zelva-picture.so in, in order. Only absolute
    // ones are searched: a relative folder would load code from wherever the user stands.
    // With `keepLines` the picture keeps every line, which an SVG needs (see PictureModule).
    LazyPicture(std::vector<std::string> moduleFolders, bool keepLines);
    ~LazyPicture() override;

    void setPenWidth(std::int32_t width) override;
    void setPenColor(std::uint32_t bgr) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;

    // The picture as the bytes of a PNG or SVG file, a blank one when nothing was drawn.
    std::string encode(PictureFormat format);

private:
    DrawingSurface& picture();

    std::vector<std::string> moduleFolders_;
    bool keepLines_;
    const PictureModule* module_ = nullptr;
    DrawingSurface* picture_ = nullptr;
    // The pen and point while there is no picture yet; width 1 and black are the picture's own.
    std::int32_t penWidth_ = 1;
    std::uint32_t penColor_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

}  // namespace zelva
