// The picture as the bytes of an image file, made in memory: the caller decides where and how
// they are written, so a file is never left half written by the encoder and no library prints
// its own complaint about a full disk. Throws std::runtime_error when the picture cannot be
// encoded, std::bad_alloc when memory runs out.
#pragma once

#include <string>

#include <QImage>

#include "canvas/picture_format.h"

namespace zelva {

// A raster picture as PNG or BMP. As SVG it is the picture's pixels, as PNG inside an SVG
// document of the picture's size: a raster picture has no lines left to write.
std::string encodePicture(const QImage& image, PictureFormat format);

inline std::string encodePng(const QImage& image) {
    return encodePicture(image, PictureFormat::Png);
}

}  // namespace zelva
