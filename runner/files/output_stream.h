// OutputStream: what a run writes as it goes besides its picture (zelva-render's trace and its
// listing), on a stdio stream. A write that fails throws OutputNotWritten, which ends the run
// right there: the output's reader is gone (a pipe into "head", with SIGPIPE ignored) or its
// disk is full, and the rest of the script would only be run for nobody. The message names the
// output: "cannot write the trace". The stream stays the caller's.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace zelva {

class OutputNotWritten : public std::exception {
public:
    explicit OutputNotWritten(const char* output);
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class OutputStream {
public:
    // `output` names what is written, for the message: "trace", "listing".
    OutputStream(std::FILE* out, const char* output) : out_(out), output_(output) {}

    void write(std::string_view bytes);
    // Hands what the stream still buffers to the system.
    void flush();

private:
    std::FILE* out_;
    const char* output_;
};

}  // namespace zelva
