// Writing the picture to a file, as PNG unless another format Qt can write is asked for: into a
// new file beside the target, renamed into place only when complete, so a full disk never
// leaves half a picture under the name asked for.
#pragma once

#include <QImage>
#include <QString>

namespace zelva {

// Throws std::runtime_error with a message that names the file when the picture cannot be written.
void savePicture(const QImage& image, const QString& fileName, const char* format = "PNG");

}  // namespace zelva
