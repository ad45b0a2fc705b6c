#include "cli/picture_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>

#include "runner/file_name.h"
#include "runner/io_error.h"
#include "runner/replacing_file.h"
#include "runner/runner.h"
#include "runner/unique_fd.h"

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

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the two names are one entry of one folder, whatever the spelling of the folder.
bool sameEntry(const std::string& a, const std::string& b) {
    struct stat folderA {};
    struct stat folderB {};
    return lastPartOf(a) == lastPartOf(b) && ::stat(folderOf(a).c_str(), &folderA) == 0 &&
           ::stat(folderOf(b).c_str(), &folderB) == 0 && sameFile(folderA, folderB);
}

[[noreturn]] void refuse(const std::string& name, const std::string& why) {
    throw OutputRefused("cannot write the picture to " + name + ": " + why);
}

// Refuses what is at `name` (`entry`, from lstat) when the picture must not go there.
void refuseWhatIsNeverWritten(const std::string& name, const struct stat* entry,
                              const std::string& scriptName) {
    struct stat script {};
    struct stat workingCopy {};
    if (sameEntry(name, scriptName) ||
        (entry && ::stat(scriptName.c_str(), &script) == 0 && sameFile(*entry, script))) {
        refuse(name, "it is the script");
    }
    if (sameEntry(name, kWorkingCopyName) ||
        (entry && ::lstat(kWorkingCopyName, &workingCopy) == 0 && sameFile(*entry, workingCopy))) {
        refuse(name, "it is the working copy");
    }
    if (!entry) return;
    if (S_ISDIR(entry->st_mode)) refuse(name, "it is a folder");
    if (S_ISSOCK(entry->st_mode)) refuse(name, "it is a socket");
    if (S_ISBLK(entry->st_mode)) refuse(name, "it is a block device");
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

std::optional<PictureFormat> pictureFormatFor(const std::string& name) {
    if (descriptorNamed(name)) return PictureFormat::Png;
    const std::string lastPart = lastPartOf(name);
    const auto dot = lastPart.find_last_of('.');
    // A name's leading dot hides it; it starts no extension.
    if (dot == std::string::npos || dot == 0) return PictureFormat::Png;
    std::string extension = lastPart.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "png") return PictureFormat::Png;
    if (extension == "svg") return PictureFormat::Svg;
    return std::nullopt;
}

PictureOutput::PictureOutput(std::string name, const std::string& scriptName)
    : name_(std::move(name)), scriptName_(scriptName) {
    if (const auto fd = descriptorNamed(name_)) {
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            refuse(name_, "descriptor " + std::to_string(*fd) + " is not open for writing");
        }
        descriptor_ = *fd;
        return;
    }
    struct stat entry {};
    const bool exists = ::lstat(name_.c_str(), &entry) == 0;
    refuseWhatIsNeverWritten(name_, exists ? &entry : nullptr, scriptName_);
}

void PictureOutput::write(std::span<const std::uint8_t> bytes) const {
    if (descriptor_ >= 0) return writeAll(descriptor_, bytes, name_);
    // Looked at again: the run may have taken a while, and others share the folder.
    struct stat entry {};
    const bool exists = ::lstat(name_.c_str(), &entry) == 0;
    refuseWhatIsNeverWritten(name_, exists ? &entry : nullptr, scriptName_);
    if (exists && isStream(entry)) {
        // A FIFO waits here for its reader, as for any program that writes into one.
        UniqueFd stream(::open(name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        if (!stream.valid()) throwForErrno(errno, name_);
        struct stat opened {};
        if (::fstat(stream.get(), &opened) != 0 || !isStream(opened)) {
            refuse(name_, "it is no longer a pipe or a device");
        }
        writeAll(stream.get(), bytes, name_);
        if (const int err = stream.close()) throwForErrno(err, name_);
        return;
    }
    ReplacingFile file(name_);
    file.write(bytes);
    file.commit();
}

}  // namespace zelva
