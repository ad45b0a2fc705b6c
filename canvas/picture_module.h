// The picture as a loadable module: zelva-render loads Qt's graphics libraries only for runs
// that draw or write a picture, since loading them takes longer than cleaning a large script
// that draws nothing. The module "zelva-picture.so" exports zelvaPictureModule().
#pragma once

#include <string>

#include "canvas/picture_format.h"
#include "runner/drawing/drawing_surface.h"

namespace zelva {

struct PictureModule {
    // A new picture of the client size, owned by the caller until destroy(). Only a picture
    // made with `keepLines` can be encoded as SVG: it keeps every line drawn (RecordedPicture).
    DrawingSurface* (*create)(bool keepLines);
    void (*destroy)(DrawingSurface* picture);
    // The picture as the bytes of a file of `format`; throws std::runtime_error when Qt cannot
    // encode it, std::bad_alloc when memory runs out, and std::logic_error when asked for an SVG
    // of a picture that keeps no lines.
    std::string (*encode)(DrawingSurface* picture, PictureFormat format);
};

}  // namespace zelva

extern "C" const zelva::PictureModule* zelvaPictureModule();
