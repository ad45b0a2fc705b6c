// WindowRun over a real run: lines reach the screen while the run is still busy with bytes that
// draw nothing, and a stop asked for during the window's turn ends the run there. The clock is
// a fake that moves on with every report, as if each buffer took a while, and, where a test
// says so, with every look at it, as if each line took a while.
#include "app/runs/window_run.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/view/live_surface.h"
#include "canvas/raster_canvas.h"
#include "runner/run/runner.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using namespace std::chrono_literals;
using test::ScratchDir;

// A line up from (400, 400) to (400, 300), then well over a megabyte of pen-up moves that go
// back and forth, then a line to the right.
std::string lineThenSilence() {
    std::string script = "x n(1) d(100) n(0)";
    for (int i = 0; i < 150'000; ++i) script += " d(1) d(-1)";
    return script + " n(1) hz(90) d(123)";
}

const QPoint kOnFirstLine(400, 350);
const QPoint kOnLastLine(480, 300);

class WindowRunTest : public ::testing::Test {
protected:
    // Counts the reports and moves the clock on by 20 ms for each before WindowRun sees it.
    class SlowBuffers : public RunProgress {
    public:
        SlowBuffers(WindowRunTest& test) : test_(test) {}
        void advanced(RunPass pass, std::uint64_t done, std::uint64_t size) override {
            ++test_.reports_;
            test_.now_ += 20ms;
            test_.run_.advanced(pass, done, size);
        }

    private:
        WindowRunTest& test_;
    };

    void run() {
        const std::string script = dir_.write("script.txt", lineThenSilence());
        SlowBuffers slow(*this);
        Runner runner;
        runner.run(script, surface_, &slow);
    }

    // The report during which `point` was first shown, or 0 when it never was.
    int reportThatShowed(QPoint point) const {
        for (const Shown& shown : shown_)
            if (shown.area.contains(point)) return shown.report;
        return 0;
    }

    struct Shown {
        QRect area;
        int report;
    };

    ScratchDir dir_;
    std::chrono::steady_clock::time_point now_{};
    std::chrono::milliseconds tick_{0};  // how far each look at the clock moves it on
    int reports_ = 0;
    std::vector<Shown> shown_;
    std::function<void()> deliverEvents_ = [] {};
    RasterCanvas canvas_;
    LiveSurface surface_{canvas_,
                         [this](QRect area) {
                             shown_.push_back({area, reports_});
                         },
                         16ms, [this] { return now_; }};
    WindowRun run_{surface_, [this] { deliverEvents_(); }, 16ms, [this] { return now_ += tick_; }};
};

TEST_F(WindowRunTest, ALineIsShownWhileTheRunIsBusyWithMovesThatDrawNothing) {
    run();
    ASSERT_GE(reports_, 8) << "the script is several buffers long in both passes";
    const int showedLine = reportThatShowed(kOnFirstLine);
    EXPECT_GT(showedLine, 0) << "shown during the run";
    EXPECT_LT(showedLine, reports_ - 1) << "long before the run ends";
}

TEST_F(WindowRunTest, AStopAskedForDuringTheTurnEndsTheRunThere) {
    deliverEvents_ = [this] {
        if (reportThatShowed(kOnFirstLine)) run_.stop();  // as a close event would
    };
    EXPECT_THROW(run(), RunCancelled);

    EXPECT_EQ(canvas_.image().pixelColor(kOnFirstLine), QColor(Qt::black));
    EXPECT_EQ(canvas_.image().pixelColor(kOnLastLine), QColor(Qt::white)) << "not drawn";
    // The working copy was complete before the interpretation began; nothing else is left.
    EXPECT_EQ(dir_.listing(), std::string("script.txt ") + kWorkingCopyName);
    EXPECT_TRUE(dir_.read(kWorkingCopyName).ends_with("n(1)hz(90)d(123)"));
}

// Counts the lines that reach the window's surface.
class CountingSurface : public DrawingSurface {
public:
    explicit CountingSurface(DrawingSurface& target) : target_(target) {}
    void setPenWidth(std::int32_t width) override { target_.setPenWidth(width); }
    void setPenColor(std::uint32_t bgr) override { target_.setPenColor(bgr); }
    void moveTo(std::int32_t x, std::int32_t y) override { target_.moveTo(x, y); }
    void lineTo(std::int32_t x, std::int32_t y) override {
        ++lines;
        target_.lineTo(x, y);
    }
    int lines = 0;

private:
    DrawingSurface& target_;
};

struct StopCase {
    int penWidth;
    int mostLinesAfterTheStop;
};

class WindowRunStopTest : public WindowRunTest, public ::testing::WithParamInterface<StopCase> {};

// A close asked for while a run draws thousands of lines from one buffer ends it after a few
// more lines, the fewer the wider the pen, not at the end of the buffer.
TEST_P(WindowRunStopTest, AStopEndsTheRunBetweenLinesOfOneBuffer) {
    const StopCase& row = GetParam();
    std::string script = "x n(" + std::to_string(row.penWidth) + ")";
    for (int i = 0; i < 2000; ++i) script += " d(300) d(-300)";
    const std::string name = dir_.write("script.txt", script);
    ASSERT_LT(script.size(), 256u * 1024) << "one buffer";

    CountingSurface counting(surface_);
    int linesAtTheStop = -1;
    deliverEvents_ = [&] {
        if (counting.lines > 0 && linesAtTheStop < 0) {
            linesAtTheStop = counting.lines;
            run_.stop();
        }
    };
    tick_ = 1ms;
    SlowBuffers slow(*this);
    Runner runner;
    EXPECT_THROW(runner.run(name, counting, &slow), RunCancelled);
    ASSERT_GE(linesAtTheStop, 0);
    EXPECT_LE(counting.lines - linesAtTheStop, row.mostLinesAfterTheStop);
}

INSTANTIATE_TEST_SUITE_P(PenWidths, WindowRunStopTest,
                         ::testing::Values(StopCase{1, 64}, StopCase{3, 22}, StopCase{100000, 1}));

}  // namespace
}  // namespace zelva
