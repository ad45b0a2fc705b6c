// RunFailure: why a run from the window did not go through, as the window tells it. A failure
// of the script's files keeps the IoError's code, so that what the window does about one (try
// again when the working copy is in use, say) asks the code, never the words; the words are made
// only to be shown. Running out of memory and anything else (the picture could not grow, say)
// come as their own kinds.
#pragma once

#include <exception>
#include <string>

#include <QString>

namespace zelva {

struct RunFailure {
    enum class Kind { Io, OutOfMemory, Other };

    Kind kind = Kind::Io;
    int code = 0;        // Io: the IoError's code
    std::string detail;  // Other: what the exception said

    bool isIo(int ioCode) const { return kind == Kind::Io && code == ioCode; }
    // What the window shows: "File not found.", "Out of memory.", ...
    QString text() const;

    // The failure that `error`, caught from a run, stands for.
    static RunFailure of(const std::exception_ptr& error);
};

}  // namespace zelva
