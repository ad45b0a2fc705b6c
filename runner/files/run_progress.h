// RunProgress: how a front end follows a run while it goes on. A run tells it each time one of
// its two passes takes the next buffer of its file (at most every 256 KiB read): often enough
// for a window to show what was drawn and to notice that it is being closed, rare enough to cost
// nothing per byte. A front end that wants none of this passes no RunProgress and pays nothing.
// advanced() may throw RunCancelled to end the run where it is: the files are closed and a
// working copy not yet complete is discarded, as after a failure.
#pragma once

#include <cstdint>
#include <exception>

namespace zelva {

enum class RunPass { Cleaning, Interpreting };

class RunProgress {
public:
    RunProgress() = default;
    virtual ~RunProgress() = default;
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // `done` bytes of the pass's file are read, of `size` (its size when it was opened; 0 for
    // a stream such as standard input, whose size is not known).
    virtual void advanced(RunPass pass, std::uint64_t done, std::uint64_t size) = 0;
};

// Thrown from a RunProgress when the user stopped the run; not a failure of the run.
class RunCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "run cancelled"; }
};

}  // namespace zelva
