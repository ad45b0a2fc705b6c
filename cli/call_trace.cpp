/*
 * Turns drawing calls into lines of text and passes the calls on. Each drawing method of
 * TracingSurface appends its line to buffer_, flushes if that is full, and only then calls the
 * next surface, so a failed write keeps the call from reaching it. A final flush() is needed to
 * get the last lines out.
 */
#include "cli/call_trace.h"

#include <charconv>

namespace zelva {

namespace {

constexpr std::size_t kFlushAt = 1 << 20;

void appendInt(std::string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

void appendPenWidthCall(std::string& out, std::int32_t width) {
    out += "setPenWidth ";
    appendInt(out, width);
    out += '\n';
}

void appendPenColorCall(std::string& out, std::uint32_t bgr) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%06x", static_cast<unsigned>(bgr));
    out += "setPenColor ";
    out += hex;
    out += '\n';
}

void appendPointCall(std::string& out, const char* name, std::int32_t x, std::int32_t y) {
    out += name;
    out += ' ';
    appendInt(out, x);
    out += ' ';
    appendInt(out, y);
    out += '\n';
}

TracingSurface::TracingSurface(std::FILE* out, DrawingSurface* next)
    : out_(out, "trace"), next_(next) {
    // A call is appended only while the buffer is below kFlushAt, and the longest line, a lineTo
    // with two 11-character numbers, takes 31 bytes, so the reserved room is enough.
    buffer_.reserve(kFlushAt + 64);
}

void TracingSurface::setPenWidth(std::int32_t width) {
    appendPenWidthCall(buffer_, width);
    flushIfFull();
    if (next_) next_->setPenWidth(width);
}

void TracingSurface::setPenColor(std::uint32_t bgr) {
    appendPenColorCall(buffer_, bgr);
    flushIfFull();
    if (next_) next_->setPenColor(bgr);
}

void TracingSurface::moveTo(std::int32_t x, std::int32_t y) {
    appendPointCall(buffer_, "moveTo", x, y);
    flushIfFull();
    if (next_) next_->moveTo(x, y);
}

void TracingSurface::lineTo(std::int32_t x, std::int32_t y) {
    appendPointCall(buffer_, "lineTo", x, y);
    flushIfFull();
    if (next_) next_->lineTo(x, y);
}

void TracingSurface::flushIfFull() {
    if (buffer_.size() >= kFlushAt) flush();
}

void TracingSurface::flush() {
    // Emptied also when the write fails, so that nothing is ever written twice.
    try {
        out_.write(buffer_);
    } catch (const OutputNotWritten&) {
        buffer_.clear();
        throw;
    }
    // Emptied before the stream is flushed, so a failure there cannot leave the text to be written
    // again.
    buffer_.clear();
    out_.flush();
}

}  // namespace zelva
