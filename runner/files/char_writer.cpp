#include "runner/files/char_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runner/files/file_lock.h"
#include "runner/files/file_name.h"
#include "runner/files/io_error.h"
#include "runner/files/unique_fd.h"

namespace zelva {

namespace {

constexpr std::size_t kBufferSize = 2 * CharWriter::kLargeSpan;

// Refuses to replace a file that somebody is reading: that is the file we would be reading from.
void refuseIfBeingRead(const std::string& name) {
    UniqueFd existing(
        ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (existing.valid() && isOpenForReading(existing.get())) {
        throw IoError(ioCode::kSharingViolation);
    }
}

// "Create for writing" opens an existing file for writing and empties it, so a file that the
// user could not open for writing is refused, although ours would replace it by rename: by its
// mode (with the effective ids, as open checks), and in a sticky folder when it belongs to
// somebody else (the kernel's protected_regular refuses such an open even to root, and even in
// the user's own folder, where the rename itself would be allowed). A link or anything else
// under the name is no file of the user's to empty: it is simply replaced.
void refuseIfNotWritable(const std::string& name) {
    struct stat file {};
    if (::lstat(name.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return;
    if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY) {
            throwForErrno(err, name);
        }
    }
    struct stat folder {};
    if (::stat(folderOf(name).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
        file.st_uid != ::geteuid() && file.st_uid != folder.st_uid) {
        throw IoError(ioCode::kAccessDenied);
    }
}

}  // namespace

CharWriter::CharWriter(const std::string& name) : name_(name) {
    if (name.empty()) throw IoError(ioCode::kNotAssigned);
    refuseIfBeingRead(name);
    refuseIfNotWritable(name);
    file_.emplace(name);
    if (!lockForReading(file_->fd())) throw IoError(ioCode::kSharingViolation);
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
}

CharWriter::~CharWriter() = default;

void CharWriter::closeFile() noexcept {
    file_.reset();
    gathered_ = 0;
}

void CharWriter::append(std::span<const std::uint8_t> bytes) {
    if (!file_) throw IoError(ioCode::kNotOpenForOutput);
    if (bytes.empty()) return;
    if (bytes.size() >= kLargeSpan) {
        // Copying it first would only add work: it fills at least half the buffer anyway.
        flush();
        writeOut(bytes);
        return;
    }
    if (bytes.size() > kBufferSize - gathered_) flush();
    std::memcpy(buffer_.get() + gathered_, bytes.data(), bytes.size());
    gathered_ += bytes.size();
}

void CharWriter::flush() {
    const std::span<const std::uint8_t> gathered(buffer_.get(), gathered_);
    gathered_ = 0;
    writeOut(gathered);
}

void CharWriter::writeOut(std::span<const std::uint8_t> bytes) {
    try {
        file_->write(bytes);
    } catch (const IoError&) {
        closeFile();
        throw;
    }
}

void CharWriter::close() { closeForReading(); }

UniqueFd CharWriter::closeForReading() {
    if (!file_) throw IoError(ioCode::kNotOpen);
    flush();
    UniqueFd inPlace;
    try {
        refuseIfBeingRead(name_);
        file_->commit();
        inPlace = file_->release();
    } catch (const IoError&) {
        closeFile();
        throw;
    }
    closeFile();
    return inPlace;
}

}  // namespace zelva
