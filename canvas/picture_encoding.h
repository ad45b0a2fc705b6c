// The picture as the bytes of an image file, made in memory: the caller decides where and how
// they are written, so a file is never left half written by the encoder and no library prints
// its own complaint about a full disk. Throws std::runtime_error when the picture cannot be
// encoded (which takes memory, not a disk).
#pragma once

#include <string>

#include <QImage>

namespace zelva {

// `format` is one of Qt's image writer formats ("PNG", "JPEG", ...).
std::string encodePicture(const QImage& image, const char* format);

inline std::string encodePng(const QImage& image) { return encodePicture(image, "PNG"); }

}  // namespace zelva
