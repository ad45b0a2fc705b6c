#include "canvas/picture_module.h"

#include "canvas/picture_encoding.h"
#include "canvas/raster_canvas.h"

namespace {

zelva::DrawingSurface* create() { return new zelva::RasterCanvas(); }

void destroy(zelva::DrawingSurface* picture) { delete picture; }

std::string encodePng(zelva::DrawingSurface* picture) {
    return zelva::encodePng(static_cast<zelva::RasterCanvas*>(picture)->image());
}

constexpr zelva::PictureModule kModule{create, destroy, encodePng};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zelva::PictureModule* zelvaPictureModule() {
    return &kModule;
}
