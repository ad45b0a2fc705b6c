#include "cli/picture_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

#include "runner/files/io_error.h"
#include "runner/files/replacing_file.h"
#include "runner/files/unique_fd.h"

namespace zelva {

namespace {

// The descriptor a name stands for, as gawk reads them: "-" is the standard output.
std::optional<int> descriptorNamed(const std::string& name) {
    if (name == "-" || name == "/dev/stdout") return 1;
    if (name == "/dev/stderr") return 2;
    if (name == "/dev/stdin") return 0;
    constexpr std::string_view kPrefix = "/dev/fd/";
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return std::nullopt;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    int fd = -1;
    const auto [end, error] = std::from_chars(first, last, fd);
    if (error != std::errc() || end != last || *first == '-') return std::nullopt;
    return fd;
}

[[noreturn]] void refuse(const std::string& name, const std::string& why) {
    throw PictureRefused(pictureFailure(name, why));
}

// A picture is binary: on a terminal it would be noise, and could set the terminal's modes.
void refuseTerminal(int fd, const std::string& name) {
    if (::isatty(fd)) refuse(name, "it is a terminal");
}

bool isStream(const struct stat& entry) {
    return S_ISFIFO(entry.st_mode) || S_ISCHR(entry.st_mode);
}

void writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing without saying why can only be a full device.
        if (put <= 0) throwForErrno(put < 0 ? errno : ENOSPC, name);
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
}

}  // namespace

PictureOutput::PictureOutput(std::string name, const std::string& scriptName)
    : name_(std::move(name)), scriptName_(scriptName) {
    if (const auto fd = descriptorNamed(name_)) {
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            refuse(name_, "descriptor " + std::to_string(*fd) + " is not open for writing");
        }
        refuseTerminal(*fd, name_);
        descriptor_ = *fd;
        return;
    }
    refuseProtectedTarget(name_, scriptName_);
    struct stat entry {};
    if (::lstat(name_.c_str(), &entry) == 0 && isStream(entry)) return;
    // A file that could not be made here now is unlikely to be makeable after the run, which
    // may take long: a new file is made and dropped, so that the failure is told at once.
    try {
        ReplacingFile probe(name_);
    } catch (const IoError& error) {
        refuse(name_, displayText(error.what()));
    }
}

void PictureOutput::write(std::span<const std::uint8_t> bytes) const {
    if (descriptor_ >= 0) return writeAll(descriptor_, bytes, name_);
    // Looked at again: the run may have taken a while, and others share the folder.
    refuseProtectedTarget(name_, scriptName_);
    struct stat entry {};
    if (::lstat(name_.c_str(), &entry) == 0 && isStream(entry)) {
        // A FIFO waits here for its reader, as for any program that writes into one.
        UniqueFd stream(::open(name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        if (!stream.valid()) throwForErrno(errno, name_);
        struct stat opened {};
        if (::fstat(stream.get(), &opened) != 0 || !isStream(opened)) {
            refuse(name_, "it is no longer a pipe or a device");
        }
        refuseTerminal(stream.get(), name_);
        writeAll(stream.get(), bytes, name_);
        if (const int err = stream.close()) throwForErrno(err, name_);
        return;
    }
    ReplacingFile file(name_);
    file.write(bytes);
    file.commit();
}

}  // namespace zelva
