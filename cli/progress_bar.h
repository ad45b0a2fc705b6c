// ProgressBar: a run's progress on a terminal, for runs long enough to leave one waiting.
// Nothing shows during the first second; then one line, redrawn in place at most ten times a
// second: the pass and its file, bytes done of that file's size, the rate and a bar, within the
// terminal's width (asked at each redraw; 80 when it does not say). clear() takes the line
// away (before any message, and at the end). The clock and the stream are given, so that tests
// can drive it; it reads the clock once per buffer a pass reads, and writes nothing else.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "runner/files/run_progress.h"

namespace zelva {

// Whether a run shows its progress: only for a person watching standard error on a terminal,
// never into a pipe or a file, nor between trace lines on the same terminal, nor with --quiet.
bool showsProgress(bool quiet, bool tracing, bool stderrIsTerminal, bool stdoutIsTerminal);

class ProgressBar : public RunProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ProgressBar(std::FILE* out, Clock clock = &std::chrono::steady_clock::now);
    ~ProgressBar() override;

    void advanced(RunPass pass, std::uint64_t done, std::uint64_t size) override;
    void clear();

    // The line for one moment of a pass, without the carriage return and erasing around it:
    // "Cleaning the script: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [##########          ]", or
    // "Drawing from the working copy: ..." for the second pass, whose file is the working copy.
    // It stays shorter than `columns`, since a terminal may wrap a line that reaches its last
    // column: the bar narrows, then the pass gets its short name ("Cleaning:"), then the bar,
    // the rate and finally the end of the line go.
    static std::string line(RunPass pass, std::uint64_t done, std::uint64_t size,
                            std::chrono::duration<double> passTime, int columns);

private:
    std::FILE* out_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point passStart_;
    std::chrono::steady_clock::time_point lastDrawn_;
    RunPass pass_ = RunPass::Cleaning;
    bool started_ = false;
    bool shown_ = false;
};

}  // namespace zelva
