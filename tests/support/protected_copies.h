// Working copies the user could not open for writing, one row each, shared by the tests of
// zelva-render and the window. "Create for writing" empties an existing file, so such a copy is
// refused as that open would be, and keeps its bytes and its mode; the runs go as nobody. With
// protected_regular a sticky folder refuses such an open of somebody else's file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "runner/files/working_copy.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace zelva::test {

struct ProtectedCopyCase {
    const char* name;  // also the test parameter's name
    mode_t folderMode;
    uid_t folderOwner;
    mode_t copyMode;
    uid_t copyOwner;

    // Giving a file or the folder to root takes root.
    bool needsRoot() const { return folderOwner == 0 || copyOwner == 0; }
};

inline std::ostream& operator<<(std::ostream& out, const ProtectedCopyCase& row) {
    return out << row.name;
}

inline constexpr uid_t kNobody = 65534;

inline constexpr ProtectedCopyCase kProtectedCopyCases[] = {
    {"ReadOnlyInTheUsersOwnFolder", 0755, kNobody, 0444, kNobody},
    {"SomebodyElsesInAStickyFolder", 01777, 0, 0666, 0},
    // The user may rename over it here, but could not open it for writing.
    {"SomebodyElsesInTheUsersStickyFolder", 01777, kNobody, 0666, 0},
};

// Puts the working copy "previous" in `dir` and gives it and the folder the row's modes, and
// as root the row's owners. Returns the copy's path. Throws std::runtime_error when it cannot.
inline std::string prepareProtectedCopy(const ProtectedCopyCase& row, const ScratchDir& dir) {
    const std::string copy = dir.write(kWorkingCopyName, "previous");
    bool done = ::chmod(copy.c_str(), row.copyMode) == 0 &&
                ::chmod(dir.path().c_str(), row.folderMode) == 0;
    if (done && runningAsRoot()) {
        done = ::chown(copy.c_str(), row.copyOwner, row.copyOwner) == 0 &&
               ::chown(dir.path().c_str(), row.folderOwner, row.folderOwner) == 0;
    }
    if (!done) throw std::runtime_error("cannot set up " + std::string(row.name));
    return copy;
}

}  // namespace zelva::test
