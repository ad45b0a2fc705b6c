// CharReader: a file opened for reading and read one byte at a time from its start.
// readChar() returns the end code 26 at the physical end of the file and at the first byte 26
// in it, and keeps returning 26 from then on; atEnd() is true in both cases. Bytes come through
// a large buffer: the per-byte path is a compare and an increment, with no system call.
// While open, the file carries a shared lock (an open-file-description lock) that tells
// writers it is being read: see CharWriter. Every failure throws IoError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runner/run_progress.h"
#include "runner/unique_fd.h"

namespace zelva {

inline constexpr std::uint8_t kEndCode = 26;

class CharReader {
public:
    enum class Links { Follow, Refuse };

    // Opens `name` for reading. Code 102 for an empty name; code 5 for anything that is not a
    // regular file (a folder, a pipe, a device), checked before a byte is read; otherwise the
    // code for the system's error. With Links::Refuse a symbolic link is not followed.
    explicit CharReader(const std::string& name, Links links = Links::Follow);
    // Reads `file`, already open, from its start, under the same rules; `name` is what errors
    // are reported against. For a file that must be the one just written, whatever its name
    // now leads to (see CharWriter::closeForReading()).
    CharReader(UniqueFd file, const std::string& name);
    ~CharReader() = default;
    CharReader(const CharReader&) = delete;
    CharReader& operator=(const CharReader&) = delete;

    std::uint8_t readChar() {
        if (next_ < limit_) return *next_++;
        return readCharSlow();
    }

    bool atEnd() { return next_ == limit_ && !refill(); }

    // Bulk access for passes that look at many bytes at once: the bytes that can be read now,
    // all before the end code. Empty means atEnd(). consume(n) reads the first n of them.
    std::span<const std::uint8_t> available() {
        if (next_ == limit_) refill();
        return {next_, static_cast<std::size_t>(limit_ - next_)};
    }
    void consume(std::size_t n) { next_ += n; }

    // From now on, tells `progress` (when not null) of every buffer read, as `pass`.
    void reportTo(RunProgress* progress, RunPass pass) {
        progress_ = progress;
        pass_ = pass;
    }

    // Closes the file; code 103 when it is not open.
    void close();
    bool isOpen() const { return fd_.valid(); }

private:
    // Checks the open file, takes the reading lock and readies the buffer.
    void start(UniqueFd fd);
    std::uint8_t readCharSlow() { return refill() ? *next_++ : kEndCode; }
    // Makes bytes available; false at the end of the file or at the end code.
    bool refill();

    UniqueFd fd_;
    std::string name_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* limit_ = nullptr;
    bool ended_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
    RunProgress* progress_ = nullptr;
    RunPass pass_ = RunPass::Cleaning;
};

}  // namespace zelva
