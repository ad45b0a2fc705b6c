#include "picture_file.h"

#include <QSaveFile>
#include <stdexcept>

namespace zelva {

void savePicture(const QImage& image, const QString& fileName) {
    QSaveFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
    if (!written) {
        throw std::runtime_error("cannot write the picture to " + fileName.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

}  // namespace zelva
