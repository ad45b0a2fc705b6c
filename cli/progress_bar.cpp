/*
 * Draws a one-line progress display that repaints itself. Each advanced() call reads the clock,
 * notes where a pass begins and returns early unless a redraw is due; otherwise line() turns the
 * byte counts into text that fits the terminal. shown_ ties drawing to clearing: clear() writes
 * only while a line stands, so repeated calls are harmless, and the next advanced() after it need
 * not wait out the redraw interval.
 */
#include "cli/progress_bar.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cinttypes>
#include <optional>

namespace zelva {

bool showsProgress(bool quiet, bool tracing, bool stderrIsTerminal, bool stdoutIsTerminal) {
    return !quiet && stderrIsTerminal && !(tracing && stdoutIsTerminal);
}

namespace {

using namespace std::chrono_literals;

constexpr auto kQuietTime = 1s;
constexpr auto kRedrawEvery = 100ms;
constexpr int kBarWidth = 20;
constexpr int kMinBarWidth = 5;
constexpr int kColumnsWhenUnknown = 80;

int terminalColumns(std::FILE* out) {
    winsize size{};
    // A width of 0 counts as no answer: passed on, it would leave line() no room and give an empty
    // text.
    if (::ioctl(::fileno(out), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
        return kColumnsWhenUnknown;
    }
    return size.ws_col;
}

std::string sizeText(double bytes) {
    static constexpr const char* kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    // 1536 gives "1.5 KiB"; stopping at index 4 keeps huge values in TiB, within the table.
    while (bytes >= 1024 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, kUnits[unit]);
    return text;
}

}  // namespace

// start_ calls clock_, so clock_ must stay declared before it in the class.
ProgressBar::ProgressBar(std::FILE* out, Clock clock)
    : out_(out), clock_(std::move(clock)), start_(clock_()) {}

ProgressBar::~ProgressBar() { clear(); }

std::string ProgressBar::line(RunPass pass, std::uint64_t done, std::uint64_t size,
                              std::chrono::duration<double> passTime, int columns) {
    const bool cleaning = pass == RunPass::Cleaning;
    const std::string longName =
        cleaning ? "Cleaning the script: " : "Drawing from the working copy: ";
    const std::string shortName = cleaning ? "Cleaning: " : "Drawing: ";
    // A stream (standard input) has no size to go by: the bytes done, and no bar.
    const bool sized = size > 0 || done == 0;
    const std::string counts = sized ? sizeText(done) + " of " + sizeText(size) : sizeText(done);
    const double seconds = passTime.count();
    const std::string rate = ", " + sizeText(seconds > 0 ? done / seconds : 0) + "/s";
    // An empty file counts as complete, which also avoids dividing by zero; the cap keeps the bar
    // within its width if done passes size.
    const double part = size == 0 ? 1.0 : std::min(1.0, double(done) / double(size));
    const std::size_t room = static_cast<std::size_t>(std::max(columns - 1, 0));
    auto withBar = [&](const std::string& text) -> std::optional<std::string> {
        // The 3 is the space and two brackets. With 80 columns room is 79: a 66-character text
        // gets 10 cells, and one of 72 gets no bar.
        if (text.size() + kMinBarWidth + 3 > room) return std::nullopt;
        const int width =
            static_cast<int>(std::min<std::size_t>(kBarWidth, room - text.size() - 3));
        const int filled = static_cast<int>(part * width);
        return text + " [" + std::string(filled, '#') + std::string(width - filled, ' ') + "]";
    };
    if (!sized && longName.size() + counts.size() + rate.size() <= room) {
        return longName + counts + rate;
    }
    if (auto full = sized ? withBar(longName + counts + rate) : std::nullopt) return *full;
    if (auto shorter = sized ? withBar(shortName + counts + rate) : std::nullopt) return *shorter;
    for (std::string text : {shortName + counts + rate, shortName + counts}) {
        if (text.size() <= room) return text;
    }
    return (shortName + counts).substr(0, room);
}

void ProgressBar::advanced(RunPass pass, std::uint64_t done, std::uint64_t size) {
    const auto now = clock_();
    if (!started_ || pass != pass_) {
        started_ = true;
        pass_ = pass;
        passStart_ = now;
    }
    // The quiet time runs from construction, not from the pass, so a later pass may show at once.
    if (now - start_ < kQuietTime || (shown_ && now - lastDrawn_ < kRedrawEvery)) return;
    std::string text = "\r";
    text += line(pass, done, size, now - passStart_, terminalColumns(out_));
    // Erases what a longer previous line left behind.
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
