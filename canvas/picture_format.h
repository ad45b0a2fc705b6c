// The one rule, for the window and zelva-render alike, for the format a picture is written in:
// the extension of the file's name decides, whatever its case. ".png" and a name without one
// are PNG, ".bmp" is BMP, ".svg" is SVG; any other extension is no format at all, so that a
// picture is never written under a name that says something else about its bytes.
#pragma once

#include <optional>
#include <string>

namespace zelva {

enum class PictureFormat { Png, Bmp, Svg };

// Nothing for an extension that is none of the above. A leading dot ("-" and ".hidden" alike)
// starts no extension.
std::optional<PictureFormat> pictureFormatFor(const std::string& name);

// What to say when pictureFormatFor() has nothing: "name it .png, .bmp or .svg".
inline constexpr char kPictureExtensionsHint[] = "name it .png, .bmp or .svg";

}  // namespace zelva
