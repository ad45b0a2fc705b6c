#include "canvas/picture_encoding.h"

#include <stdexcept>

#include <QBuffer>
#include <QByteArray>

namespace zelva {

std::string encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        throw std::runtime_error("cannot encode the picture as PNG");
    }
    return bytes.toStdString();
}

}  // namespace zelva
