#include "runner/char_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "runner/file_lock.h"
#include "runner/io_error.h"

namespace zelva {

namespace {

std::string folderOf(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string baseOf(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string randomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::string suffix(8, 'x');
    for (char& c : suffix) c = kAlphabet[entropy() % (sizeof kAlphabet - 1)];
    return suffix;
}

// Refuses to replace a file that somebody is reading: that is the file we would be reading from.
void refuseIfBeingRead(const std::string& name) {
    UniqueFd existing(
        ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (existing.valid() && isOpenForReading(existing.get())) {
        throw IoError(ioCode::kSharingViolation);
    }
}

}  // namespace

CharWriter::CharWriter(const std::string& name) : name_(name) {
    if (name.empty()) throw IoError(ioCode::kNotAssigned);
    refuseIfBeingRead(name);
    // Before the file: running out of memory must not leave it behind.
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
    const std::string prefix = folderOf(name) + "." + baseOf(name) + ".";
    for (int attempt = 0; !fd_.valid(); ++attempt) {
        temporaryName_ = prefix + randomSuffix();
        fd_ = UniqueFd(::open(temporaryName_.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd_.valid() && (errno != EEXIST || attempt == 100)) {
            const int err = errno;
            temporaryName_.clear();
            // The temporary name is ours; report the failure against the name the user knows.
            throwForErrno(err, name_);
        }
    }
    next_ = buffer_.get();
    limit_ = next_ + kBufferSize;
}

CharWriter::~CharWriter() {
    if (fd_.valid()) discard();
}

void CharWriter::discard() noexcept {
    fd_.close();
    if (!temporaryName_.empty()) ::unlink(temporaryName_.c_str());
    temporaryName_.clear();
    next_ = limit_ = buffer_.get();
}

void CharWriter::flush() {
    if (!fd_.valid()) throw IoError(ioCode::kNotOpenForOutput);
    const std::uint8_t* from = buffer_.get();
    while (from < next_) {
        const ssize_t put = ::write(fd_.get(), from, static_cast<std::size_t>(next_ - from));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write that takes nothing without saying why can only be a full device.
            const int err = put < 0 ? errno : ENOSPC;
            discard();
            throwForErrno(err, name_);
        }
        from += put;  // a short write: the next write reports the reason, or finishes the job
    }
    next_ = buffer_.get();
}

void CharWriter::close() {
    if (!fd_.valid()) throw IoError(ioCode::kNotOpen);
    flush();
    if (const int err = fd_.close()) {
        discard();
        throwForErrno(err, name_);
    }
    if (::rename(temporaryName_.c_str(), name_.c_str()) != 0) {
        const int err = errno;
        discard();
        throwForErrno(err, name_);
    }
    temporaryName_.clear();
    next_ = limit_ = buffer_.get();
}

}  // namespace zelva
