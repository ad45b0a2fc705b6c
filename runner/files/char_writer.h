// CharWriter: creates a file for writing and appends spans of bytes to it (see append()).
// The bytes go to a new file beside the target (a ReplacingFile) that replaces the target only
// when close() has written them all. So a planted link is never followed, another name for the
// same file keeps its contents, and a failed write leaves the previous file whole with no stray
// file behind; so does a process killed while writing, on file systems with unnamed files.
// Creating fails with code 32 while the target is open for reading (see CharReader), and with
// code 5 when the target is a file the user could not open for writing: its mode forbids it, or
// it is somebody else's in a sticky folder.
// The new file carries the reading lock from its creation, so that from the moment it is in
// place, other writers see it in use until it has been read back (closeForReading()).
// Every failure throws IoError; the destructor of an unclosed writer discards its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runner/files/replacing_file.h"
#include "runner/files/unique_fd.h"

namespace zelva {

class CharWriter {
public:
    explicit CharWriter(const std::string& name);
    ~CharWriter();
    CharWriter(const CharWriter&) = delete;
    CharWriter& operator=(const CharWriter&) = delete;

    // Appends `bytes` to the file. A span of kLargeSpan bytes or more goes to the file straight
    // from the caller's memory, after the bytes gathered before it; smaller ones are gathered in
    // the writer's buffer first. Code 105 when the writer is not open; the code for the
    // system's error when writing fails, which also discards the file (the target stays whole).
    void append(std::span<const std::uint8_t> bytes);
    static constexpr std::size_t kLargeSpan = 128 * 1024;

    // Writes out the rest and puts the file in place; code 103 when it is not open, code 32 when
    // meanwhile a file in use took the name (another run's working copy).
    void close();
    // The same, and hands back the file just put in place, still open and holding its reading
    // lock, to be read from the start (see CharReader): read back by name, it could already be
    // another process's file.
    UniqueFd closeForReading();

private:
    // Writes the gathered bytes out.
    void flush();
    void writeOut(std::span<const std::uint8_t> bytes);
    // Closes the file; one not yet committed is discarded with it.
    void closeFile() noexcept;

    std::string name_;
    std::optional<ReplacingFile> file_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t gathered_ = 0;
};

}  // namespace zelva
