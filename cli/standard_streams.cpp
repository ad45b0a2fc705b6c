#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zelva {

namespace {

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// The root folder opened only as a path: it can be neither read nor written, and it names no
// device that a chroot might lack. Not closed on exec, as the descriptor it stands for was not.
bool fill(int fd) {
    if (!isClosed(fd)) return false;
    const int standIn = ::open("/", O_PATH | O_DIRECTORY);
    // The lowest free number, so `fd` itself, as the lower ones are open by now.
    if (standIn >= 0 && standIn != fd) {
        ::dup2(standIn, fd);
        ::close(standIn);
    }
    return true;
}

}  // namespace

StandardStreams fillClosedStandardStreams() {
    StandardStreams streams;
    streams.inputClosed = fill(STDIN_FILENO);
    streams.outputClosed = fill(STDOUT_FILENO);
    streams.errorClosed = fill(STDERR_FILENO);
    return streams;
}

}  // namespace zelva
