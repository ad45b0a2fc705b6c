#include "app/view/live_surface.h"

#include <utility>

#include "canvas/raster_canvas.h"

namespace zelva {

LiveSurface::LiveSurface(RasterCanvas& canvas, std::function<void(QRect)> show,
                         std::chrono::milliseconds interval, Clock clock)
    : canvas_(canvas),
      show_(std::move(show)),
      interval_(interval),
      clock_(std::move(clock)),
      lastShown_(clock_()) {}

void LiveSurface::setPenWidth(std::int32_t width) { canvas_.setPenWidth(width); }

void LiveSurface::setPenColor(std::uint32_t bgr) { canvas_.setPenColor(bgr); }

void LiveSurface::moveTo(std::int32_t x, std::int32_t y) { canvas_.moveTo(x, y); }

void LiveSurface::lineTo(std::int32_t x, std::int32_t y) {
    canvas_.lineTo(x, y);
    // Looking at the clock after each thin line would cost a noticeable share of a run of
    // short lines; a wide line costs far more than the look.
    widthSinceCheck_ += canvas_.penWidth();
    if (widthSinceCheck_ < kWidthPerCheck) return;
    widthSinceCheck_ = 0;
    if (turn_) return turn_();
    flushIfDue();
}

void LiveSurface::flushIfDue() {
    if (clock_() - lastShown_ >= interval_) flush();
}

void LiveSurface::flush() {
    const QRect drawn = canvas_.takeDirtyRect();
    if (!drawn.isEmpty()) show_(drawn);
    // Counted from the end of the repaint, so that a slow screen gets fewer of them.
    lastShown_ = clock_();
}

}  // namespace zelva
