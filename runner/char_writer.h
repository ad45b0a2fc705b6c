// CharWriter: creates a file for writing, one byte at a time through a large buffer.
// The bytes go to a new file beside the target (a ReplacingFile) that replaces the target only
// when close() has written them all. So a planted link is never followed, another name for the
// same file keeps its contents, and a failed write, or a process killed while writing, leaves
// the previous file whole with no stray file behind.
// Creating fails with code 32 while the target is open for reading (see CharReader).
// Every failure throws IoError; the destructor of an unclosed writer discards its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runner/replacing_file.h"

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
    bool isOpen() const { return file_.has_value(); }

private:
    // Writes the buffer out; code 105 when the writer is not open.
    void flush();
    // Closes the file; one not yet committed is discarded with it.
    void closeFile() noexcept;

    std::string name_;
    std::optional<ReplacingFile> file_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint8_t* next_ = nullptr;
    std::uint8_t* limit_ = nullptr;
};

}  // namespace zelva
