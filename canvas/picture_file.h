// Saving the window's picture to a file, as PNG unless another format Qt can write is asked
// for. The picture is encoded in memory and written the way the working copy is (ReplacingFile):
// a new file beside the target, put in place only when complete, a link at the name replaced
// and never followed. So a full disk never leaves half a picture under the name asked for.
#pragma once

#include <QImage>
#include <QString>

namespace zelva {

// Throws std::runtime_error with a message that names the file when the picture cannot be written.
void savePicture(const QImage& image, const QString& fileName, const char* format = "PNG");

}  // namespace zelva
