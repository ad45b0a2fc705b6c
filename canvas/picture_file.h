// Saving the window's picture to a file, in the format its name asks for (picture_format.h).
// The picture is encoded in memory and written the way the working copy is (ReplacingFile):
// a new file beside the target, put in place only when complete, a link at the name replaced
// and never followed. So a full disk never leaves half a picture under the name asked for.
#pragma once

#include <string>

#include <QImage>
#include <QString>

namespace zelva {

class RecordedPicture;

// What an SVG was made of: the drawing's lines, as zelva-render writes them, or, when the
// drawing no longer keeps them all (RecordedPicture::keptEveryLine()), the picture's pixels.
enum class PictureSaved { AsAsked, SvgOfPixels };

// Saves `image` (what the window shows of `drawing`, from its top-left corner) in the format the
// name asks for; an SVG of `image`'s size holds the lines of `drawing` when it kept them all.
// Throws std::runtime_error with a message that names the file when the picture cannot be
// written: a name of no format, a target that is never written (refuseProtectedTarget, with
// `scriptName` the last script chosen), a failed write; std::bad_alloc when memory runs out.
// Nothing is written then.
PictureSaved savePicture(const QImage& image, const RecordedPicture& drawing,
                         const QString& fileName, const std::string& scriptName);

}  // namespace zelva
