#include "canvas/picture_module.h"

#include <QFile>

#include "canvas/picture_file.h"
#include "canvas/raster_canvas.h"

namespace {

zelva::DrawingSurface* create() { return new zelva::RasterCanvas(); }

void destroy(zelva::DrawingSurface* picture) { delete picture; }

void save(zelva::DrawingSurface* picture, const char* fileName) {
    auto* canvas = static_cast<zelva::RasterCanvas*>(picture);
    zelva::savePicture(canvas->image(), QFile::decodeName(fileName));
}

constexpr zelva::PictureModule kModule{create, destroy, save};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zelva::PictureModule* zelvaPictureModule() {
    return &kModule;
}
