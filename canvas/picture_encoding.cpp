#include "canvas/picture_encoding.h"

#include <stdexcept>

#include <QBuffer>
#include <QByteArray>

namespace zelva {

std::string encodePicture(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) {
        throw std::runtime_error(std::string("cannot encode the picture as ") + format);
    }
    return bytes.toStdString();
}

}  // namespace zelva
