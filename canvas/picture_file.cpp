/*
 * Saves a picture in an order that leaves the disk for last: the name gives the format, the target
 * is checked, the bytes are encoded whole, and only then is the file opened, filled and committed.
 */
#include "canvas/picture_file.h"

#include <cstdint>
#include <span>
#include <stdexcept>

#include <QFile>

#include "canvas/picture_encoding.h"
#include "canvas/picture_format.h"
#include "canvas/picture_target.h"
#include "canvas/recorded_picture.h"
#include "runner/files/io_error.h"
#include "runner/files/replacing_file.h"

namespace zelva {

PictureSaved savePicture(const QImage& image, const RecordedPicture& drawing,
                         const QString& fileName, const std::string& scriptName) {
    const std::string name = QFile::encodeName(fileName).toStdString();
    const auto format = pictureFormatFor(name);
    if (!format) throw std::runtime_error(pictureFailure(name, kPictureExtensionsHint));
    refuseProtectedTarget(name, scriptName);
    // An incomplete list of lines would give an incomplete drawing, so unless all were kept the
    // pixels are encoded instead.
    const bool fromLines = *format == PictureFormat::Svg && drawing.keptEveryLine();
    const std::string bytes =
        fromLines ? encodeSvg(drawing.lines(), image.size()) : encodePicture(image, *format);
    try {
        ReplacingFile file(name);
        file.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        file.commit();
    } catch (const IoError& error) {
        // Rethrown so that callers meet the same exception type as for a bad name.
        throw std::runtime_error(pictureFailure(name, displayText(error.what())));
    }
    const bool svgOfPixels = *format == PictureFormat::Svg && !fromLines;
    return svgOfPixels ? PictureSaved::SvgOfPixels : PictureSaved::AsAsked;
}

}  // namespace zelva
