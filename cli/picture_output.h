// Writing the picture's bytes under the name the user gave, byte for byte as given. The bytes
// go to a new file beside the target that replaces it only when complete (see CharWriter): a
// failed write leaves the previous file whole. Every failure throws IoError.
#pragma once

#include <string>

namespace zelva {

void writePicture(const std::string& name, const std::string& bytes);

}  // namespace zelva
