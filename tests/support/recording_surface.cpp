/*
 * Has the functions of cli/call_trace.h write each drawing call into an empty string, which record
 * then stores as one entry in call order.
 */
#include "tests/support/recording_surface.h"

#include "cli/call_trace.h"

namespace zelva::test {

void RecordingSurface::record(std::string line) {
    // Entries are kept without a final newline, so that they compare with plain text and joined
    // can put them on one line.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    calls_.push_back(std::move(line));
}

void RecordingSurface::setPenWidth(std::int32_t width) {
    std::string line;
    appendPenWidthCall(line, width);
    record(std::move(line));
}

void RecordingSurface::setPenColor(std::uint32_t bgr) {
    std::string line;
    appendPenColorCall(line, bgr);
    record(std::move(line));
}

void RecordingSurface::moveTo(std::int32_t x, std::int32_t y) {
    std::string line;
    appendPointCall(line, "moveTo", x, y);
    record(std::move(line));
}

void RecordingSurface::lineTo(std::int32_t x, std::int32_t y) {
    std::string line;
    appendPointCall(line, "lineTo", x, y);
    record(std::move(line));
}

std::string RecordingSurface::joined() const {
    std::string all;
    // No separator while the result is still empty: "a" and "b" give "a; b".
    for (const auto& call : calls_) all += (all.empty() ? "" : "; ") + call;
    return all;
}

}  // namespace zelva::test
