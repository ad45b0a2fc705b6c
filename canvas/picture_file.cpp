#include "canvas/picture_file.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include <QFile>

#include "canvas/picture_encoding.h"
#include "runner/io_error.h"
#include "runner/replacing_file.h"

namespace zelva {

void savePicture(const QImage& image, const QString& fileName, const char* format) {
    const std::string bytes = encodePicture(image, format);
    try {
        ReplacingFile file(QFile::encodeName(fileName).toStdString());
        file.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        file.commit();
    } catch (const IoError& error) {
        throw std::runtime_error("cannot write the picture to " + fileName.toStdString() + ": " +
                                 displayText(error.what()));
    }
}

}  // namespace zelva
