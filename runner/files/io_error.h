// IoError: the one failure a run can meet, raised by every file operation that fails.
// It carries a code (Windows-style: 2 file not found, 3 invalid filename, 5 access denied, ...)
// and the message that belongs to that code. Nothing in the runner catches it; each front end
// catches it in one place and shows `displayText(e.what())`.
#pragma once

#include <stdexcept>
#include <string>

namespace zelva {

namespace ioCode {
inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;  // a missing folder, or a name the system refuses
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kSharingViolation = 32;
inline constexpr int kReadBeyondEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kNotAssigned = 102;  // a file variable that was never given a name
inline constexpr int kNotOpen = 103;
inline constexpr int kNotOpenForInput = 104;
inline constexpr int kNotOpenForOutput = 105;
inline constexpr int kInvalidNumericInput = 106;
// The program's own, between the codes above and those of kUnmappedErrnoBase.
inline constexpr int kStandardInputClosed = 900;  // "-" as the script, with no descriptor 0
inline constexpr int kPipeReaderLeft = 901;  // a picture into a pipe or FIFO that nobody reads now
// Linux errors without a counterpart above are reported as this base plus errno, so that they
// never pose as one of the codes that have a meaning of their own.
inline constexpr int kUnmappedErrnoBase = 1000;
}  // namespace ioCode

class IoError : public std::runtime_error {
public:
    explicit IoError(int code);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The message that belongs to a code: "File not found", ..., "I/O error 32".
std::string messageForCode(int code);

// The text an error box shows for a message: a full stop is added when the last character
// comes after "." in byte order ("File not found" -> "File not found.").
std::string displayText(const std::string& message);

// The code for a failed system call on `path` that set `err`. ENOENT becomes 2 when the folder
// exists and 3 when it does not (Linux reports both the same way).
int codeForErrno(int err, const std::string& path);

// Throws the IoError for errno `err` on `path`.
[[noreturn]] void throwForErrno(int err, const std::string& path);

}  // namespace zelva
