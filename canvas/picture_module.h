// The picture as a loadable module: zelva-render loads Qt's graphics libraries only for runs
// that draw or write a picture, since loading them takes longer than cleaning a large script
// that draws nothing. The module "zelva-picture.so" exports zelvaPictureModule().
#pragma once

#include <string>

#include "runner/drawing_surface.h"

namespace zelva {

struct PictureModule {
    // A new RasterCanvas of the client size, owned by the caller until destroy().
    DrawingSurface* (*create)();
    void (*destroy)(DrawingSurface* picture);
    // The picture as the bytes of a PNG file; throws std::runtime_error when it cannot.
    std::string (*encodePng)(DrawingSurface* picture);
};

}  // namespace zelva

extern "C" const zelva::PictureModule* zelvaPictureModule();
