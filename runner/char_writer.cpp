#include "runner/char_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runner/file_lock.h"
#include "runner/io_error.h"
#include "runner/unique_fd.h"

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

}  // namespace

CharWriter::CharWriter(const std::string& name) : name_(name) {
    if (name.empty()) throw IoError(ioCode::kNotAssigned);
    refuseIfBeingRead(name);
    file_.emplace(name);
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
