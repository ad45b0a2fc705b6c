// LiveSurface: the lines reach the canvas, and the drawn area is shown only once the interval
// has passed since the last showing, never per line. The clock is a fake the test advances.
#include "app/view/live_surface.h"

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "canvas/raster_canvas.h"

namespace {

using namespace std::chrono_literals;

class LiveSurfaceTest : public ::testing::Test {
protected:
    // Draws `count` short lines stepping right along row 100, from x 10.
    void drawLines(int count) {
        for (int i = 0; i < count; ++i) {
            surface_.moveTo(10 + i % 500, 100);
            surface_.lineTo(11 + i % 500, 100);
        }
    }

    zelva::RasterCanvas canvas_;
    std::chrono::steady_clock::time_point now_{};
    std::vector<QRect> shown_;
    zelva::LiveSurface surface_{canvas_, [this](QRect area) { shown_.push_back(area); }, 16ms,
                                [this] { return now_; }};
};

TEST_F(LiveSurfaceTest, ShowsNothingBeforeTheIntervalHasPassed) {
    now_ += 15ms;
    drawLines(10000);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(LiveSurfaceTest, ShowsTheDrawnAreaOnceTheIntervalHasPassed) {
    now_ += 16ms;
    drawLines(10000);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].contains(QPoint(10, 100)));

    now_ += 16ms;
    drawLines(10000);
    EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(LiveSurfaceTest, FlushShowsWhatIsLeftAndOnlyThat) {
    drawLines(3);
    surface_.flush();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].contains(QRect(QPoint(10, 100), QPoint(13, 100))));
    EXPECT_FALSE(shown_[0].contains(QPoint(100, 100)));

    surface_.moveTo(300, 300);
    surface_.flush();
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(LiveSurfaceTest, DrawsWithThePenItIsGiven) {
    surface_.setPenColor(0x0000FF);  // red in the Windows layout
    surface_.setPenWidth(3);
    surface_.moveTo(50, 50);
    surface_.lineTo(50, 80);
    EXPECT_EQ(canvas_.image().pixelColor(51, 65), QColor(Qt::red));
}

}  // namespace
