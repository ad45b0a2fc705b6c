#include "canvas/picture_file.h"

#include <stdexcept>

#include <QSaveFile>

namespace zelva {

void savePicture(const QImage& image, const QString& fileName, const char* format) {
    QSaveFile file(fileName);
    // Unbuffered: a write error then reaches QSaveFile at once, which then refuses to commit.
    // Through its buffer, the bytes that did not fit were lost at commit without a word and
    // an empty file replaced the previous picture.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         image.save(&file, format) && file.commit();
    if (!written) {
        throw std::runtime_error("cannot write the picture to " + fileName.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

}  // namespace zelva
