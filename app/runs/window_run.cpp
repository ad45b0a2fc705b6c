#include "app/runs/window_run.h"

#include <utility>

namespace zelva {

WindowRun::WindowRun(LiveSurface& surface, std::function<void()> deliverEvents,
                     std::chrono::milliseconds interval, Clock clock)
    : surface_(surface),
      deliverEvents_(std::move(deliverEvents)),
      interval_(interval),
      clock_(std::move(clock)) {
    surface_.setTurn([this] { takeTurnIfDue(); });
}

WindowRun::~WindowRun() { surface_.setTurn({}); }

void WindowRun::advanced(RunPass, std::uint64_t, std::uint64_t) { takeTurnIfDue(); }

void WindowRun::takeTurnIfDue() {
    if (!stopped_ && (!lastTurn_ || clock_() - *lastTurn_ >= interval_)) {
        surface_.flush();
        deliverEvents_();
        // Counted from the end of the turn, so that a slow screen gets fewer of them.
        lastTurn_ = clock_();
    }
    if (stopped_) throw RunCancelled();
}

}  // namespace zelva
