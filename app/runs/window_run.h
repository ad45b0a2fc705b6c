// WindowRun: the RunProgress of a run started from the window. Between buffers of the run, and
// between lines as the LiveSurface offers (takeTurnIfDue), it gives the window its turn, at most
// once per interval: the lines drawn and not yet shown go to
// the screen (LiveSurface::flush) and `deliverEvents` lets through what the window system has
// queued (a close, a repaint). Its first report always takes a turn. After stop() the next
// report ends the run with RunCancelled. The window and the surface outlive the run.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/view/live_surface.h"
#include "runner/files/run_progress.h"

namespace zelva {

class WindowRun : public RunProgress {
public:
    using Clock = LiveSurface::Clock;
    // A screen's refresh: lines show up as soon as a person could see them.
    static constexpr std::chrono::milliseconds kDefaultInterval{16};

    // Offers itself to `surface` as the turn between lines, until destroyed.
    WindowRun(LiveSurface& surface, std::function<void()> deliverEvents,
              std::chrono::milliseconds interval = kDefaultInterval,
              Clock clock = std::chrono::steady_clock::now);
    ~WindowRun() override;

    void advanced(RunPass pass, std::uint64_t done, std::uint64_t size) override;
    // The window's turn, if the interval has passed since the last one; throws RunCancelled
    // once the run is stopped.
    void takeTurnIfDue();

    // Ends the run at its next report; called from an event delivered during a turn, say.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    LiveSurface& surface_;
    std::function<void()> deliverEvents_;
    std::chrono::milliseconds interval_;
    Clock clock_;
    std::optional<std::chrono::steady_clock::time_point> lastTurn_;
    bool stopped_ = false;
};

}  // namespace zelva
