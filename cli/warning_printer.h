// WarningPrinter: zelva-render's warnings on standard error, in the lines every front end prints
// (runner/diagnostics/warning_lines.h: compilers' form, notes, fix-its, and the form without places
// for warnings that could not be placed, withoutPlaces()). It shows the first kMostShown in the one
// order (once all have been handed to it: finish() prints them), counts them all, and at the end
// says in one line how many more there were. A progress bar, when given, is taken off the
// terminal before the lines. Lines that cannot be written throw OutputNotWritten ("cannot write
// the warnings") from finish().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runner/diagnostics/warnings.h"

namespace zelva {

class ProgressBar;

class WarningPrinter {
public:
    static constexpr std::uint64_t kMostShown = 100;

    // `out` may be null: the warnings are counted, not printed.
    WarningPrinter(std::string fileName, std::FILE* out, ProgressBar* progress,
                   bool fixIts = false);

    void print(const Warning& warning);
    // The warnings have no places: finish() prints them without, in the order handed over.
    void withoutPlaces() { placed_ = false; }
    // Counts `count` more warnings that were not handed to print().
    void countMore(std::uint64_t count) { count_ += count; }
    // Prints the warnings shown, then the line with how many were not, if any.
    void finish();

    std::uint64_t count() const { return count_; }

private:
    void write(const std::string& lines);

    std::string fileName_;
    std::FILE* out_;
    ProgressBar* progress_;
    bool fixIts_;
    bool placed_ = true;
    std::uint64_t count_ = 0;
    std::vector<Warning> shown_;
};

}  // namespace zelva
