// Where zelva-render looks for the picture module: absolute folders only, found from this
// program's own file (/proc/self/exe), so that nothing is ever loaded from the current folder
// or from a folder named by a relative path. Throws nothing; a folder that cannot be found
// is left out.
#pragma once

#include <string>
#include <vector>

namespace zelva {

// In order: the program's own folder (the build tree keeps the module beside the program), the
// install folder relative to it (an installed tree that was moved), the configured install folder.
std::vector<std::string> pictureModuleFolders();

}  // namespace zelva
