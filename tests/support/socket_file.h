// A Unix socket left at a path, as a server that did not clean up leaves one: a file that is
// neither read nor written. makeSocket() throws std::runtime_error when it cannot be made.
#pragma once

#include <string>

namespace zelva::test {

void makeSocket(const std::string& path);

}  // namespace zelva::test
