#include "runner/char_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runner/file_lock.h"
#include "runner/io_error.h"
#include "runner/unique_fd.h"

namespace zelva {

namespace {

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
    file_.emplace(name);
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
    next_ = buffer_.get();
    limit_ = next_ + kBufferSize;
}

CharWriter::~CharWriter() = default;

void CharWriter::closeFile() noexcept {
    file_.reset();
    next_ = limit_ = buffer_.get();
}

void CharWriter::flush() {
    if (!file_) throw IoError(ioCode::kNotOpenForOutput);
    const std::span<const std::uint8_t> bytes(buffer_.get(), next_);
    next_ = buffer_.get();
    try {
        file_->write(bytes);
    } catch (const IoError&) {
        closeFile();
        throw;
    }
}

void CharWriter::close() {
    if (!file_) throw IoError(ioCode::kNotOpen);
    flush();
    try {
        file_->commit();
    } catch (const IoError&) {
        closeFile();
        throw;
    }
    closeFile();  // committed: it stays in place
}

}  // namespace zelva
