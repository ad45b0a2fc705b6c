// The window icon's pixels: resources/zelva.svg drawn at a few sizes when the program is built
// (by render-icon-rasters), so that the running program needs no SVG renderer for it. Each
// raster is square, premultiplied ARGB (QImage::Format_ARGB32_Premultiplied), rows top down.
#pragma once

#include <cstdint>
#include <span>

namespace zelva {

struct IconRaster {
    int size;
    const std::uint32_t* pixels;
};

// Smallest first; defined in the generated source.
extern const std::span<const IconRaster> kIconRasters;

}  // namespace zelva
