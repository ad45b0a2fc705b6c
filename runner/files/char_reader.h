// CharReader: a file opened for reading, handed out from its start a span at a time by
// refill() (see ByteSource for the end rule: the file ends for the reader at its first byte 26).
// Each span is the next piece of a large buffer, filled by one system call; the caller keeps the
// cursor. While open, the file carries a shared lock (an open-file-description lock) that tells
// writers it is being read: see CharWriter. The reader lets go of it when it closes, also when a
// duplicate of its descriptor (duplicate()) stays open. A reader without the lock reads at its own
// position (pread), leaving the descriptor's to the reader it may share it with. Every failure
// throws IoError.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runner/files/byte_source.h"
#include "runner/files/run_progress.h"
#include "runner/files/unique_fd.h"

namespace zelva {

class CharReader : public ByteSource {
public:
    // Shared: the reading lock is taken. None: for a file read once more after its run, through
    // a duplicate of the run's descriptor: nothing another run writes can reach it, so it holds
    // no run up.
    enum class Lock { Shared, None };

    // Opens `name` for reading. Code 102 for an empty name; code 5 for anything that is not a
    // regular file (a folder, a pipe, a device), checked before a byte is read; otherwise the
    // code for the system's error.
    explicit CharReader(const std::string& name);
    // Reads `file`, already open, from its start, under the same rules; `name` is what errors
    // are reported against. For a file that must be the one just written, whatever its name
    // now leads to (see CharWriter::closeForReading()).
    CharReader(UniqueFd file, const std::string& name, Lock lock = Lock::Shared);
    ~CharReader() override;

    // The next bytes of the file; the span lives until the next refill() or close(). Code 104
    // when the reader is closed; the code for the system's error when reading fails.
    std::span<const std::uint8_t> refill() override;

    // From now on, tells `progress` (when not null) of every buffer read, as `pass`.
    void reportTo(RunProgress* progress, RunPass pass) {
        progress_ = progress;
        pass_ = pass;
    }

    // Closes the file, and lets go of the reading lock; code 103 when it is not open.
    void close();

    // A duplicate of the reader's descriptor: the very file that was read, even once another
    // file takes its name or its mode forbids reading it, and needing neither. It keeps the
    // file open, not the reading lock. Not valid when the system cannot make one (errno says
    // why).
    UniqueFd duplicate() const { return duplicate(fd_); }
    static UniqueFd duplicate(const UniqueFd& file);

    // What changes when the file's contents change, as it was when the reader opened it. Not
    // the time of its last change of status, which moves when another file takes its name too.
    struct Stamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0;  // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    const Stamp& stamp() const { return stamp_; }
    // The name the file was opened by (or is reported against).
    const std::string& name() const { return name_; }
    // The stamp of the file open as `fd` now.
    static Stamp stampOf(int fd);

private:
    // Checks the open file, takes the reading lock (when asked) and readies the buffer.
    void start(UniqueFd fd, Lock lock);

    UniqueFd fd_;
    std::string name_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
    bool locked_ = false;
    bool ownPosition_ = false;
    RunProgress* progress_ = nullptr;
    RunPass pass_ = RunPass::Cleaning;
    Stamp stamp_;
};

}  // namespace zelva
