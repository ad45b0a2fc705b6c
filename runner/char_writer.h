// CharWriter: creates a file for writing, one byte at a time through a large buffer.
// The bytes go to a new file beside the target (a hidden name with a random suffix, created
// exclusively, never through a link) and replace the target by rename only when close() has
// written them all. So a planted link is never followed, another name for the same file keeps
// its contents, and a failed write leaves the previous file whole with no stray file behind.
// Creating fails with code 32 while the target is open for reading (see CharReader).
// Every failure throws IoError; the destructor of an unclosed writer discards its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runner/unique_fd.h"

namespace zelva {

class CharWriter {
public:
    explicit CharWriter(const std::string& name);
    ~CharWriter();
    CharWriter(const CharWriter&) = delete;
    CharWriter& operator=(const CharWriter&) = delete;

    void writeChar(std::uint8_t byte) {
        if (next_ == limit_) flush();
        *next_++ = byte;
    }

    // Bulk access for passes that produce many bytes at once: room for at least `atLeast`
    // bytes (at most the buffer's size) that commit(n) then appends.
    std::uint8_t* reserve(std::size_t atLeast) {
        if (static_cast<std::size_t>(limit_ - next_) < atLeast) flush();
        return next_;
    }
    void commit(std::size_t n) { next_ += n; }
    static constexpr std::size_t kBufferSize = 256 * 1024;

    // Writes out the rest and puts the file in place; code 103 when it is not open.
    void close();
    bool isOpen() const { return fd_.valid(); }

private:
    // Writes the buffer out; code 105 when the writer is not open.
    void flush();
    void discard() noexcept;

    UniqueFd fd_;
    std::string name_;
    std::string temporaryName_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint8_t* next_ = nullptr;
    std::uint8_t* limit_ = nullptr;
};

}  // namespace zelva
