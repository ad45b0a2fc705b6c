// WarningPrinter: zelva-render's warnings on standard error, in the form compilers print theirs,
// so that editors jump to them: "FILE:LINE:COL: warning: TEXT", then, as GCC prints them, a
// "FILE:LINE:COL: note: TEXT" line for each thing that goes wrong only because of it. It shows
// the first kMostShown in the order of their places (once all have been handed to it: finish()
// prints them), counts them all, and at the end says in one line how many more there were.
// With fix-its, each warning's edits follow it as GCC and Clang print them with
// -fdiagnostics-parseable-fixits: fix-it:"FILE":{LINE:COL-LINE:COL}:"TEXT", the range's end
// excluded.
// Warnings that could not be placed (withoutPlaces()) are printed as GCC prints a warning that
// has no place: "FILE: warning: TEXT", "FILE: note: TEXT", without fix-its.
// A progress bar, when given, is taken off the terminal before the lines. Lines that cannot be
// written throw OutputNotWritten ("cannot write the warnings") from finish().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runner/warnings.h"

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
