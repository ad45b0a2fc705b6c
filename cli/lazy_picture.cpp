/*
 * Holds pen and point in plain fields until picture() loads the module, creates the surface and
 * replays them; from then on the setters forward to that surface and the fields go stale. lineTo()
 * and encode() are the calls that trigger this. A failed load leaves picture_ null, so the next
 * such call searches the folders again.
 */
#include "cli/lazy_picture.h"

#include <dlfcn.h>

#include <stdexcept>

namespace zelva {

namespace {

const PictureModule* loadPictureModule(const std::vector<std::string>& folders) {
    std::string tried;
    for (const std::string& folder : folders) {
        if (!folder.starts_with('/')) continue;
        const std::string path = folder + "/zelva-picture.so";
        // Kept loaded for the life of the process: the picture lives as long.
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            using Entry = const PictureModule* (*)();
            if (auto entry = reinterpret_cast<Entry>(::dlsym(handle, "zelvaPictureModule")))
                return entry();
        }
        // dlerror() clears the message it returns, so the result of one call is kept; it covers a
        // failed dlsym() as well as a failed dlopen().
        const char* why = ::dlerror();
        tried += "\n  " + (why ? std::string(why) : path + ": no zelvaPictureModule");
    }
    throw std::runtime_error("cannot load the picture module:" + tried);
}

}  // namespace

LazyPicture::LazyPicture(std::vector<std::string> moduleFolders, bool keepLines)
    : moduleFolders_(std::move(moduleFolders)), keepLines_(keepLines) {}

LazyPicture::~LazyPicture() {
    if (picture_) module_->destroy(picture_);
}

DrawingSurface& LazyPicture::picture() {
    if (!picture_) {
        module_ = loadPictureModule(moduleFolders_);
        picture_ = module_->create(keepLines_);
        // Replayed before the caller's first line, which starts from this point with this pen.
        picture_->setPenWidth(penWidth_);
        picture_->setPenColor(penColor_);
        picture_->moveTo(x_, y_);
    }
    return *picture_;
}

void LazyPicture::setPenWidth(std::int32_t width) {
    if (picture_) return picture_->setPenWidth(width);
    penWidth_ = width;
}

void LazyPicture::setPenColor(std::uint32_t bgr) {
    if (picture_) return picture_->setPenColor(bgr);
    penColor_ = bgr;
}

void LazyPicture::moveTo(std::int32_t x, std::int32_t y) {
    if (picture_) return picture_->moveTo(x, y);
    x_ = x;
    y_ = y;
}

void LazyPicture::lineTo(std::int32_t x, std::int32_t y) { picture().lineTo(x, y); }

std::string LazyPicture::encode(PictureFormat format) {
    // Makes module_ non-null even when no line was drawn.
    picture();
    return module_->encode(picture_, format);
}

}  // namespace zelva
