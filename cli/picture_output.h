// PictureOutput: where zelva-render writes its picture, decided from the name the user gave.
// The name is looked at before the run, so that what must never be written is refused before
// anything is: what refuseProtectedTarget() refuses (the script, the working copy, a folder,
// a socket, a block device), a terminal, and a name where no file can be made (a missing or
// read-only folder). After the run the bytes go
//  - to the descriptor already open for "-" and /dev/stdout (1), /dev/stderr (2), /dev/stdin (0)
//    and /dev/fd/N (N), as a stream;
//  - into a FIFO or a character device found at the name, opened as it is (never created,
//    truncated or reached through a link), as a stream;
//  - otherwise into a new file that replaces whatever is at the name (ReplacingFile) only once
//    complete: a symbolic link there is replaced, never followed.
// Refusals throw PictureRefused with the whole message; failed writes throw IoError.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "canvas/picture_target.h"

namespace zelva {

class PictureOutput {
public:
    // `scriptName` is the script as given; the working copy is the one in the current folder.
    PictureOutput(std::string name, const std::string& scriptName);

    const std::string& name() const { return name_; }
    bool isStandardOutput() const { return descriptor_ == 1; }

    void write(std::span<const std::uint8_t> bytes) const;

private:
    std::string name_;
    std::string scriptName_;
    int descriptor_ = -1;  // the open descriptor the name stands for, or -1 for a file
};

}  // namespace zelva
