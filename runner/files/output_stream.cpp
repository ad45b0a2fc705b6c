/*
 * Writes bytes to a stdio stream and throws on a short write; since stdio buffers, some failures
 * show only in a later write() or flush().
 */
#include "runner/files/output_stream.h"

namespace zelva {

OutputNotWritten::OutputNotWritten(const char* output)
    : message_(std::string("cannot write the ") + output) {}

void OutputStream::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
        throw OutputNotWritten(output_);
    }
}

void OutputStream::flush() {
    if (std::fflush(out_) != 0) throw OutputNotWritten(output_);
}

}  // namespace zelva
