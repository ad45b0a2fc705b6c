#include "runner/files/char_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "runner/files/file_lock.h"
#include "runner/files/io_error.h"
#include "runner/files/long_name.h"

namespace zelva {

namespace {
constexpr std::size_t kBufferSize = 256 * 1024;
}

CharReader::CharReader(const std::string& name) : name_(name) {
    if (name.empty()) throw IoError(ioCode::kNotAssigned);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused in start() anyway.
    UniqueFd fd = openLongName(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (!fd.valid()) throwForErrno(errno, name);
    start(std::move(fd), Lock::Shared);
}

CharReader::CharReader(UniqueFd file, const std::string& name, Lock lock) : name_(name) {
    if (!file.valid()) throw IoError(ioCode::kNotOpen);
    start(std::move(file), lock);
}

void CharReader::start(UniqueFd fd, Lock lock) {
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throwForErrno(errno, name_);
    if (!S_ISREG(st.st_mode)) throw IoError(ioCode::kAccessDenied);
    size_ = static_cast<std::uint64_t>(st.st_size);
    stamp_ = stampOf(fd.get());
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        throwForErrno(errno, name_);
    }
    // A reader without the lock reads a duplicate, whose position another reader may share.
    ownPosition_ = lock == Lock::None;
    if (!ownPosition_ && ::lseek(fd.get(), 0, SEEK_SET) != 0) throwForErrno(errno, name_);

    if (lock == Lock::Shared) {
        if (!lockForReading(fd.get())) throw IoError(ioCode::kSharingViolation);
        locked_ = true;
    }
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
    fd_ = std::move(fd);
}

std::span<const std::uint8_t> CharReader::refill() {
    if (!fd_.valid()) throw IoError(ioCode::kNotOpenForInput);
    if (ended()) return {};
    ssize_t got;
    do {
        // The run's own reader moves the file's position, which shows how far it got to
        // whoever looks at it (/proc's fdinfo, progress viewers).
        got = ownPosition_ ? ::pread(fd_.get(), buffer_.get(), kBufferSize, off_t(done_))
                           : ::read(fd_.get(), buffer_.get(), kBufferSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throwForErrno(errno, name_);
    if (got > 0) {
        done_ += static_cast<std::uint64_t>(got);
        if (progress_) progress_->advanced(pass_, done_, size_);
    }
    return handOut({buffer_.get(), static_cast<std::size_t>(got)});
}

UniqueFd CharReader::duplicate(const UniqueFd& file) {
    if (!file.valid()) {
        errno = EBADF;
        return {};
    }
    return UniqueFd(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
}

CharReader::Stamp CharReader::stampOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

CharReader::~CharReader() {
    if (locked_ && fd_.valid()) unlockReading(fd_.get());
}

void CharReader::close() {
    if (!fd_.valid()) throw IoError(ioCode::kNotOpen);
    // A duplicate kept for reading the file again holds the open file, and with it the lock.
    if (locked_) unlockReading(fd_.get());
    locked_ = false;
    fd_.close();  // nothing was written: a failing close loses nothing
}

}  // namespace zelva
