/*
 * Counts directory entries, so ".", ".." and the descriptor opendir uses are included: only
 * differences between counts matter.
 */
#include "tests/support/open_descriptors.h"

#include <dirent.h>

namespace zelva::test {

int openDescriptors() {
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return -1;
    int count = 0;
    while (::readdir(fds)) ++count;
    ::closedir(fds);
    return count;
}

}  // namespace zelva::test
