// WarningPrinter: zelva-render's warnings on standard error, in the form compilers print theirs,
// so that editors jump to them: "FILE:LINE:COL: warning: TEXT". It prints the first
// kMostShown, counts them all, and at the end says in one line how many more there were.
// A progress bar, when given, is taken off the terminal before each line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace zelva {

class ProgressBar;
struct Warning;

class WarningPrinter {
public:
    static constexpr std::uint64_t kMostShown = 100;

    // `out` may be null: the warnings are counted, not printed.
    WarningPrinter(std::string fileName, std::FILE* out, ProgressBar* progress);

    void print(const Warning& warning);
    // Counts `count` more warnings that were not handed to print().
    void countMore(std::uint64_t count) { count_ += count; }
    // The line with how many were not printed, if any.
    void finish();

    std::uint64_t count() const { return count_; }

private:
    void write(const std::string& line);

    std::string fileName_;
    std::FILE* out_;
    ProgressBar* progress_;
    std::uint64_t count_ = 0;
};

}  // namespace zelva
