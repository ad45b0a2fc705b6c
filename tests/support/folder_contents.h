// A description of everything under a folder (names, kinds, rights and the files' bytes), one
// line each in name order, so that a test can show that a failed run changed nothing on disk:
// no file replaced, left behind or taken away.
#pragma once

#include <string>

namespace zelva::test {

// Reads only regular files (not pipes or devices); throws std::runtime_error when the folder
// cannot be listed.
std::string folderContents(const std::string& folder);

}  // namespace zelva::test
