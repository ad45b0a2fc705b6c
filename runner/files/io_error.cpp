/*
 * Turns the errno of a failed system call into one of the runner's codes, and a code into its
 * text. throwForErrno() gets the code from codeForErrno(), and the IoError built from it takes its
 * what() text from messageForCode(). Only ENOENT needs another look at the file system; the other
 * values go straight through the switch.
 */
#include "runner/files/io_error.h"

#include <fcntl.h>

#include <cerrno>

#include "runner/files/file_name.h"
#include "runner/files/long_name.h"

namespace zelva {

IoError::IoError(int code) : std::runtime_error(messageForCode(code)), code_(code) {}

std::string messageForCode(int code) {
    switch (code) {
        case ioCode::kFileNotFound: return "File not found";
        case ioCode::kInvalidFilename: return "Invalid filename";
        case ioCode::kTooManyOpenFiles: return "Too many open files";
        case ioCode::kAccessDenied: return "File access denied";
        case ioCode::kReadBeyondEnd: return "Read beyond end of file";
        case ioCode::kDiskFull: return "Disk full";
        case ioCode::kInvalidNumericInput: return "Invalid numeric input";
        case ioCode::kStandardInputClosed: return "Standard input is closed";
        case ioCode::kPipeReaderLeft: return "The pipe's reader has left";
        // Codes such as kNotOpen have no text of their own: 103 gives "I/O error 103".
        default: return "I/O error " + std::to_string(code);
    }
}

std::string displayText(const std::string& message) {
    // Compared unsigned, so that a message ending in a UTF-8 byte of 0x80 or above also gets its
    // stop where char is signed; "!" sorts before "." and gets none.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

namespace {

// True when the folder that would hold `path` exists (so a missing `path` is a missing file).
bool parentFolderExists(const std::string& path) {
    // O_PATH needs no read permission on the folder itself. Any failure to open it counts as a
    // missing folder.
    const UniqueFd folder = openLongName(folderOf(path), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folder.valid();
}

}  // namespace

int codeForErrno(int err, const std::string& path) {
    switch (err) {
        case ENOENT:
            return parentFolderExists(path) ? ioCode::kFileNotFound : ioCode::kInvalidFilename;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return ioCode::kInvalidFilename;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ENXIO:  // a socket, or a device with nothing behind it: not a file to read
        case ENODEV:
        case EROFS: return ioCode::kAccessDenied;
        case EMFILE:
        case ENFILE: return ioCode::kTooManyOpenFiles;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ioCode::kDiskFull;
        case EPIPE: return ioCode::kPipeReaderLeft;  // with SIGPIPE ignored, else it kills
        case ETXTBSY:
        case EBUSY: return ioCode::kSharingViolation;
        // EIO, 5 on Linux, becomes 1005 and not 5, which would read as access denied.
        default: return ioCode::kUnmappedErrnoBase + err;
    }
}

void throwForErrno(int err, const std::string& path) { throw IoError(codeForErrno(err, path)); }

}  // namespace zelva
