// LiveSurface: the window's DrawingSurface. It draws on the window's RasterCanvas and, while a
// long run is still drawing, hands the area drawn since the last time to `show` at most once
// per interval, so that the lines appear as they are drawn without a repaint per line.
// The run keeps the user-interface thread to itself; `show` is expected to repaint at once.
// Whatever is left to show when the run ends goes out with flush().
// Between lines it also gives the run's owner its turn (setTurn), as often as the lines' cost
// allows: a line a thousand pixels wide can take as long as thousands of thin ones, and a close
// must not wait for them. The turn may throw to end the run.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QRect>

#include "runner/drawing/drawing_surface.h"

namespace zelva {

class RasterCanvas;

class LiveSurface : public DrawingSurface {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // About the refresh rate of a screen: a faster pace would only slow the run down.
    static constexpr std::chrono::milliseconds kDefaultInterval{16};
    // How much drawing goes by between two looks at the clock, in pixels of pen width summed
    // over the lines drawn: 64 thin lines, or every line once the pen is 64 pixels wide.
    static constexpr std::int64_t kWidthPerCheck = 64;

    LiveSurface(RasterCanvas& canvas, std::function<void(QRect)> show,
                std::chrono::milliseconds interval = kDefaultInterval,
                Clock clock = std::chrono::steady_clock::now);

    // From now on, `turn` is called instead of the surface's own showing whenever the surface
    // looks at the clock between lines; it decides itself whether its time has come.
    void setTurn(std::function<void()> turn) { turn_ = std::move(turn); }

    void setPenWidth(std::int32_t width) override;
    void setPenColor(std::uint32_t bgr) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;

    // Shows what is drawn and not shown yet, if anything.
    void flush();

private:
    // flush() once the interval has passed since the last showing.
    void flushIfDue();

    RasterCanvas& canvas_;
    std::function<void(QRect)> show_;
    std::function<void()> turn_;
    std::chrono::milliseconds interval_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastShown_;
    std::int64_t widthSinceCheck_ = 0;
};

}  // namespace zelva
