#include "runner/files/replacing_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "runner/files/file_name.h"
#include "runner/files/io_error.h"

namespace zelva {

namespace {

constexpr int kNameAttempts = 100;

std::string randomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::string suffix(8, 'x');
    for (char& c : suffix) c = kAlphabet[entropy() % (sizeof kAlphabet - 1)];
    return suffix;
}

// What a file system says when it has no unnamed files (older kernels read O_TMPFILE as a
// plain O_DIRECTORY open of the folder, hence EISDIR).
bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

}  // namespace

ReplacingFile::ReplacingFile(std::string target, Staging staging)
    : target_(std::move(target)), lastPart_(lastPartOf(target_)) {
    if (target_.empty()) throw IoError(ioCode::kNotAssigned);
    // Every later step works inside this folder, whatever happens to the current folder.
    folder_ = UniqueFd(::open(folderOf(target_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.valid()) throwForErrno(errno, target_);
    if (staging == Staging::Unnamed) {
        fd_ = UniqueFd(::openat(folder_.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
        if (!fd_.valid() && !noUnnamedFiles(errno)) throwForErrno(errno, target_);
    }
    if (!fd_.valid()) createNamed("." + lastPart_ + ".");
}

ReplacingFile::~ReplacingFile() {
    if (!committed_) discard();
}

void ReplacingFile::createNamed(const std::string& prefix) {
    for (int attempt = 0;; ++attempt) {
        std::string name = prefix + randomSuffix();
        fd_ = UniqueFd(::openat(folder_.get(), name.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd_.valid()) {
            temporaryName_ = std::move(name);
            return;
        }
        // The temporary name is ours; the failure is reported against the name the user knows.
        if (errno != EEXIST || attempt == kNameAttempts) throwForErrno(errno, target_);
    }
}

void ReplacingFile::linkUnnamed(const std::string& prefix) {
    // Linking the descriptor itself (AT_EMPTY_PATH) needs a privilege; its /proc name does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    for (int attempt = 0;; ++attempt) {
        std::string name = prefix + randomSuffix();
        int rc = ::linkat(AT_FDCWD, self.c_str(), folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW);
        const int err = errno;
        // Without /proc mounted, the privileged way is the only one left.
        if (rc != 0 && err == ENOENT) {
            rc = ::linkat(fd_.get(), "", folder_.get(), name.c_str(), AT_EMPTY_PATH);
        }
        if (rc == 0) {
            temporaryName_ = std::move(name);
            return;
        }
        if (err != EEXIST || attempt == kNameAttempts) throwForErrno(err, target_);
    }
}

void ReplacingFile::write(std::span<const std::uint8_t> bytes) {
    if (!isWriting()) throw IoError(ioCode::kNotOpenForOutput);
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_.get(), bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write that takes nothing without saying why can only be a full device.
            const int err = put < 0 ? errno : ENOSPC;
            discard();
            throwForErrno(err, target_);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));  // a short write: go on
    }
}

void ReplacingFile::commit() {
    if (!isWriting()) throw IoError(ioCode::kNotOpen);
    try {
        // Closing a duplicate gets the errors some file systems (NFS) only report at close,
        // while the file itself stays open for the caller.
        if (const int err = UniqueFd(::dup(fd_.get())).close()) throwForErrno(err, target_);
        keepPermissionsOfTarget();
        if (temporaryName_.empty()) linkUnnamed("." + lastPart_ + ".");
        if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), lastPart_.c_str()) !=
            0) {
            throwForErrno(errno, target_);
        }
    } catch (...) {
        discard();
        throw;
    }
    temporaryName_.clear();
    committed_ = true;
}

void ReplacingFile::keepPermissionsOfTarget() {
    struct stat target {};
    if (::fstatat(folder_.get(), lastPart_.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(target.st_mode)) {
        return;
    }
    // Never setuid or setgid: the new bytes are not what was trusted with them. A file system
    // that has no modes (vfat) refuses; it has nothing to keep either.
    static_cast<void>(::fchmod(fd_.get(), target.st_mode & 0777));
}

UniqueFd ReplacingFile::release() {
    if (!committed_ || !fd_.valid()) throw IoError(ioCode::kNotOpen);
    return std::move(fd_);
}

void ReplacingFile::discard() noexcept {
    fd_.close();
    if (!temporaryName_.empty()) ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
    temporaryName_.clear();
}

}  // namespace zelva
