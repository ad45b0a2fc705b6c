/*
 * Encodes a picture into bytes through a memory buffer: PNG and BMP are Qt's output unchanged,
 * while SVG embeds the PNG bytes as one image in a document of the same size.
 */
#include "canvas/picture_encoding.h"

#include <stdexcept>

#include <QBuffer>
#include <QByteArray>

#include "canvas/svg_document.h"

namespace zelva {

namespace {

QByteArray encodeWithQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) {
        throw std::runtime_error(std::string("cannot encode the picture as ") + format);
    }
    return bytes;
}

}  // namespace

std::string encodePicture(const QImage& image, PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return encodeWithQt(image, "PNG").toStdString();
        case PictureFormat::Bmp: return encodeWithQt(image, "BMP").toStdString();
        case PictureFormat::Svg: {
            SvgDocument svg(image.size());
            svg.addImage(encodeWithQt(image, "PNG"), image.size());
            return svg.finish();
        }
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here.
    throw std::logic_error("no such picture format");
}

}  // namespace zelva
