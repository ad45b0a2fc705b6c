/*
 * Picks the format by the text after the last dot of the name's last part, in lower case:
 * "a.b.PNG" is PNG.
 */
#include "canvas/picture_format.h"

#include <cctype>

#include "runner/files/file_name.h"

namespace zelva {

std::optional<PictureFormat> pictureFormatFor(const std::string& name) {
    const std::string lastPart = lastPartOf(name);
    const auto dot = lastPart.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return PictureFormat::Png;
    // A dot at the end, as in "plot.", leaves an empty extension and so no format.
    std::string extension = lastPart.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "png") return PictureFormat::Png;
    if (extension == "bmp") return PictureFormat::Bmp;
    if (extension == "svg") return PictureFormat::Svg;
    return std::nullopt;
}

}  // namespace zelva
