// ReplacingFile: a new version of a file, written beside it and put in its place whole.
// The bytes go to an unnamed file in the target's folder (where the file system has none, to a
// hidden name with a random suffix, created exclusively); commit() names it and renames it over
// the target, with the permission bits of the regular file it replaces (a new file, so other
// hard links to the old one keep the old bytes). So until commit() the target is untouched, a link
// planted at its name is replaced and never followed, and a process killed while writing leaves the
// folder as it was (with the named fallback, the hidden file stays). The destructor of an
// uncommitted file discards it. Failures throw IoError, coded for the target's name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runner/files/unique_fd.h"

namespace zelva {

class ReplacingFile {
public:
    // Staging::Named skips the unnamed file and takes the fallback that file systems without
    // unnamed files get, so that both ways can be tested on one file system.
    enum class Staging { Unnamed, Named };

    // Makes the new file, empty, with mode 0666 less the umask (until commit() gives it the
    // replaced file's). Code 102 for an empty name.
    explicit ReplacingFile(std::string target, Staging staging = Staging::Unnamed);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Appends all of `bytes`. A failure discards the file first; later writes get code 105.
    void write(std::span<const std::uint8_t> bytes);

    // Puts the file in place of the target; code 103 when it is not open for writing. A failure
    // discards the file and leaves the target as it was. The descriptor stays open.
    void commit();

    // The new file, open for reading and writing: for callers that write through their own
    // buffers before commit(), or read the file back after it. -1 once discarded.
    int fd() const { return fd_.get(); }
    // Hands the descriptor over to the caller (after commit(), the file now under the target's
    // name); the object is left with nothing to discard.
    UniqueFd release();

private:
    bool isWriting() const { return fd_.valid() && !committed_; }
    void createNamed(const std::string& prefix);
    // Gives the new file the permission bits (rwx for all three) of the regular file at the
    // target, if there is one.
    void keepPermissionsOfTarget();
    // Gives the unnamed file a hidden temporary name in the folder.
    void linkUnnamed(const std::string& prefix);
    void discard() noexcept;

    std::string target_;
    std::string lastPart_;
    UniqueFd folder_;
    UniqueFd fd_;
    std::string temporaryName_;  // inside folder_; empty while the file has no name
    bool committed_ = false;
};

}  // namespace zelva
