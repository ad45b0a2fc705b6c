// The text form of drawing calls, one call per line: "setPenWidth 3", "setPenColor 0x0000ff",
// "moveTo 400 400", "lineTo 400 300". Shared by zelva-render --trace and the tests' recordings.
// TracingSurface writes each call to a stdio stream through a large buffer and hands it on
// to another surface, if one is given. A write of the buffer that fails throws
// OutputNotWritten ("cannot write the trace") from the drawing call that filled it, which ends
// the run there; what is still buffered when it is destroyed without flush() is dropped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "runner/drawing/drawing_surface.h"
#include "runner/files/output_stream.h"

namespace zelva {

// Appends the line for one call, newline included.
void appendPenWidthCall(std::string& out, std::int32_t width);
void appendPenColorCall(std::string& out, std::uint32_t bgr);
void appendPointCall(std::string& out, const char* name, std::int32_t x, std::int32_t y);

class TracingSurface : public DrawingSurface {
public:
    TracingSurface(std::FILE* out, DrawingSurface* next);

    void setPenWidth(std::int32_t width) override;
    void setPenColor(std::uint32_t bgr) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;

    // Writes out what is buffered, or throws OutputNotWritten.
    void flush();

private:
    void flushIfFull();

    OutputStream out_;
    DrawingSurface* next_;
    std::string buffer_;
};

}  // namespace zelva
