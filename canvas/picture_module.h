// The picture as a loadable module: zelva-render loads Qt's graphics libraries only for runs
// that draw or write a picture, since loading them takes longer than cleaning a large script
// that draws nothing. The module "zelva-picture.so" exports zelvaPictureModule().
#pragma once

#include <string>

#include "runner/drawing_surface.h"

namespace zelva {

enum class PictureFormat { Png, Svg };

struct PictureModule {
    // A new picture of the client size, owned by the caller until destroy(). Only a picture
    // made with `keepLines` can be encoded as SVG: it keeps every line drawn (RecordedPicture).
    DrawingSurface* (*create)(bool keepLines);
    void (*destroy)(DrawingSurface* picture);
    // The picture as the bytes of a PNG or SVG file; throws std::runtime_error when it cannot.
    std::string (*encode)(DrawingSurface* picture, PictureFormat format);
};

}  // namespace zelva

extern "C" const zelva::PictureModule* zelvaPictureModule();
