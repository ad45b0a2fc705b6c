/*
 * Keeps whole-file locks that readers share and that a writer can query without taking one.
 */
#include "runner/files/file_lock.h"

#include <fcntl.h>

#include <cerrno>

namespace zelva {

namespace {
struct flock wholeFile(short type) {
    // Zeroing also clears l_pid, which the F_OFD commands require to be 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}
}  // namespace

bool lockForReading(int fd) {
    struct flock lock = wholeFile(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    // Only a conflict gives false; any other error counts as success.
    return errno != EAGAIN && errno != EACCES;
}

void unlockReading(int fd) {
    struct flock lock = wholeFile(F_UNLCK);
    ::fcntl(fd, F_OFD_SETLK, &lock);  // fails only where there are no locks to let go of
}

bool isOpenForReading(int fd) {
    // A write lock conflicts with any read lock, so F_GETLK-style probing reveals readers, except
    // locks held through fd's own open file.
    struct flock lock = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
}

}  // namespace zelva
