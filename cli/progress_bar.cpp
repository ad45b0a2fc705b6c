#include "cli/progress_bar.h"

#include <algorithm>
#include <cinttypes>

namespace zelva {

namespace {

using namespace std::chrono_literals;

constexpr auto kQuietTime = 1s;
constexpr auto kRedrawEvery = 100ms;
constexpr int kBarWidth = 20;

std::string sizeText(double bytes) {
    static constexpr const char* kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    while (bytes >= 1024 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, kUnits[unit]);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* out, Clock clock)
    : out_(out), clock_(std::move(clock)), start_(clock_()) {}

ProgressBar::~ProgressBar() { clear(); }

std::string ProgressBar::line(RunPass pass, std::uint64_t done, std::uint64_t size,
                              std::chrono::duration<double> passTime) {
    const double part = size == 0 ? 1.0 : std::min(1.0, double(done) / double(size));
    const int filled = static_cast<int>(part * kBarWidth);
    const double seconds = passTime.count();
    return std::string(pass == RunPass::Cleaning ? "Cleaning " : "Running ") + sizeText(done) +
           " of " + sizeText(size) + ", " + sizeText(seconds > 0 ? done / seconds : 0) + "/s [" +
           std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "]";
}

void ProgressBar::advanced(RunPass pass, std::uint64_t done, std::uint64_t size) {
    const auto now = clock_();
    if (!started_ || pass != pass_) {
        started_ = true;
        pass_ = pass;
        passStart_ = now;
    }
    if (now - start_ < kQuietTime || (shown_ && now - lastDrawn_ < kRedrawEvery)) return;
    std::string text = "\r";
    text += line(pass, done, size, now - passStart_);
    text += "\033[K";
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
    lastDrawn_ = now;
    shown_ = true;
}

void ProgressBar::clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    shown_ = false;
}

}  // namespace zelva
