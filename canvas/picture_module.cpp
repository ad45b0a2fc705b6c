/*
 * Offers creating, encoding and destroying a picture as a table of plain functions, so that the
 * module which allocates a picture also deletes it.
 */
#include "canvas/picture_module.h"

#include <stdexcept>

#include "canvas/picture_encoding.h"
#include "canvas/raster_canvas.h"
#include "canvas/recorded_picture.h"

namespace {

zelva::DrawingSurface* create(bool keepLines) {
    if (keepLines) return new zelva::RecordedPicture();
    return new zelva::RasterCanvas();
}

void destroy(zelva::DrawingSurface* picture) { delete picture; }

std::string encode(zelva::DrawingSurface* picture, zelva::PictureFormat format) {
    // This cast is not checked at run time: the picture must be one that create() made.
    auto* canvas = static_cast<zelva::RasterCanvas*>(picture);
    if (format != zelva::PictureFormat::Svg) return zelva::encodePicture(canvas->image(), format);
    // Tells the two kinds from create() apart, as only one has lines.
    auto* recorded = dynamic_cast<zelva::RecordedPicture*>(canvas);
    if (!recorded) throw std::logic_error("an SVG needs a picture made to keep its lines");
    return zelva::encodeSvg(recorded->lines());
}

constexpr zelva::PictureModule kModule{create, destroy, encode};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zelva::PictureModule* zelvaPictureModule() {
    return &kModule;
}
