// The progress bar with a clock the test sets and a stream it reads.
#include "cli/progress_bar.h"

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

namespace zelva {
namespace {

using namespace std::chrono_literals;
using Time = std::chrono::steady_clock::time_point;

constexpr std::uint64_t kMiB = 1024 * 1024;

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() : out_(::open_memstream(&text_, &length_)) {}
    ~ProgressBarTest() override {
        std::fclose(out_);
        std::free(text_);
    }

    // What the bar wrote so far.
    std::string written() {
        std::fflush(out_);
        return std::string(text_, length_);
    }

    Time now_{};
    std::FILE* out_;
    char* text_ = nullptr;
    std::size_t length_ = 0;
    ProgressBar bar_{out_, [this] { return now_; }};
};

TEST_F(ProgressBarTest, ShowsNothingDuringTheFirstSecond) {
    for (int i = 0; i < 10; ++i) {
        bar_.advanced(RunPass::Cleaning, i * kMiB, 100 * kMiB);
        now_ += 99ms;
    }
    bar_.clear();
    EXPECT_EQ(written(), "");
}

TEST_F(ProgressBarTest, RedrawsInPlaceAtMostTenTimesASecondAndIsClearedAtTheEnd) {
    bar_.advanced(RunPass::Cleaning, 0, 1024 * kMiB);
    now_ += 2s;
    bar_.advanced(RunPass::Cleaning, 512 * kMiB, 1024 * kMiB);
    const std::string first =
        "\rCleaning the script: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [##########          ]\033[K";
    EXPECT_EQ(written(), first);
    now_ += 50ms;
    bar_.advanced(RunPass::Cleaning, 600 * kMiB, 1024 * kMiB);
    EXPECT_EQ(written(), first);
    now_ += 50ms;
    // The second pass: the working copy's size, its own rate; the longer name leaves room for a
    // narrower bar on 80 columns.
    bar_.advanced(RunPass::Interpreting, 0, 10 * kMiB);
    now_ += 1s;
    bar_.advanced(RunPass::Interpreting, 10 * kMiB, 10 * kMiB);
    const std::string second =
        "\rDrawing from the working copy: 0 B of 10.0 MiB, 0 B/s [                    ]\033[K"
        "\rDrawing from the working copy: 10.0 MiB of 10.0 MiB, 10.0 MiB/s "
        "[#############]\033[K";
    EXPECT_EQ(written(), first + second);
    bar_.clear();
    bar_.clear();
    EXPECT_EQ(written(), first + second + "\r\033[K");
}

// The line for a terminal of each width: never as wide as the terminal (its last column may wrap
// the line), giving up first the bar's width, then the long name of the pass, then the bar, the
// rate and the end of the counts.
TEST(ProgressBarLineTest, FitsTheTerminalsWidth) {
    const struct {
        RunPass pass;
        int columns;
        std::string line;
    } table[] = {
        {RunPass::Cleaning, 80,
         "Cleaning the script: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [##########          ]"},
        {RunPass::Cleaning, 66,
         "Cleaning the script: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [####    ]"},
        {RunPass::Cleaning, 63, "Cleaning the script: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [##   ]"},
        {RunPass::Cleaning, 62, "Cleaning: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [#######        ]"},
        {RunPass::Cleaning, 59, "Cleaning: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [######      ]"},
        {RunPass::Interpreting, 80,
         "Drawing from the working copy: 512.0 MiB of 1.0 GiB, 256.0 MiB/s [######      ]"},
        {RunPass::Interpreting, 45, "Drawing: 512.0 MiB of 1.0 GiB, 256.0 MiB/s"},
        {RunPass::Interpreting, 40, "Drawing: 512.0 MiB of 1.0 GiB"},
        {RunPass::Interpreting, 30, "Drawing: 512.0 MiB of 1.0 GiB"},
        {RunPass::Interpreting, 12, "Drawing: 51"},
        {RunPass::Interpreting, 0, ""},
    };
    for (const auto& row : table) {
        const std::string line =
            ProgressBar::line(row.pass, 512 * kMiB, 1024 * kMiB, 2s, row.columns);
        EXPECT_EQ(line, row.line) << row.columns;
        EXPECT_LT(line.size(), std::size_t(std::max(row.columns, 1))) << row.columns;
    }
}

// A script from standard input has no size: the bytes done and the rate, without a bar.
TEST(ProgressBarLineTest, StreamsShowTheBytesDoneAlone) {
    const struct {
        int columns;
        std::string line;
    } table[] = {
        {80, "Cleaning the script: 512.0 MiB, 256.0 MiB/s"},
        {40, "Cleaning: 512.0 MiB, 256.0 MiB/s"},
        {25, "Cleaning: 512.0 MiB"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(ProgressBar::line(RunPass::Cleaning, 512 * kMiB, 0, 2s, row.columns), row.line)
            << row.columns;
    }
}

TEST(ShowsProgressTest, OnlyForAPersonWatchingStandardError) {
    const struct {
        const char* what;
        bool quiet, tracing, stderrIsTerminal, stdoutIsTerminal;
        bool shows;
    } table[] = {
        {"a terminal", false, false, true, true, true},
        {"a terminal, the output elsewhere", false, false, true, false, true},
        {"a pipe or a file", false, false, false, true, false},
        {"--quiet", true, false, true, true, false},
        {"the trace on the same terminal", false, true, true, true, false},
        {"the trace into a file", false, true, true, false, true},
        {"the trace on a terminal, standard error in a file", false, true, false, true, false},
    };
    for (const auto& row : table) {
        EXPECT_EQ(showsProgress(row.quiet, row.tracing, row.stderrIsTerminal, row.stdoutIsTerminal),
                  row.shows)
            << row.what;
    }
}

}  // namespace
}  // namespace zelva
