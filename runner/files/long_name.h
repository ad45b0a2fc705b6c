// Opening files whose names are longer than the system takes in one call (PATH_MAX, 4096
// bytes): a folder can be nested deeper than that, and a program started in it, or a dialog
// that names a file in it, gives such a name. The name is then walked a piece at a time, each
// piece opened relative to the folder before it, with the same meaning as one call would give.
#pragma once

#include <string>

#include "runner/files/unique_fd.h"

namespace zelva {

// ::open(name, flags), also for a name longer than PATH_MAX. `flags` apply to the last part
// only (O_NOFOLLOW too); the folders on the way are followed as the system follows them. An
// invalid descriptor, with errno set, when the system refuses.
UniqueFd openLongName(const std::string& name, int flags);

// Makes `folder` the current folder, also when its name is longer than PATH_MAX. False, with
// errno set, when it cannot be entered.
bool enterLongFolder(const std::string& folder);

}  // namespace zelva
