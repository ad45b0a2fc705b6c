#include "runner/files/stream_reader.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "runner/files/io_error.h"

namespace zelva {

namespace {
constexpr std::size_t kBufferSize = 256 * 1024;
}

StreamReader::StreamReader(int descriptor, std::string name)
    : descriptor_(descriptor),
      name_(std::move(name)),
      buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize)) {}

std::span<const std::uint8_t> StreamReader::refill() {
    // Once it has met the end, a terminal would wait for another end of its own.
    if (ended() || endOfStream_) return handOut({});
    // A pipe hands out what its writer wrote so far: read until the buffer holds enough to be
    // worth a pass's while, or the stream ends.
    std::size_t got = 0;
    while (got < kBufferSize) {
        const ssize_t n = ::read(descriptor_, buffer_.get() + got, kBufferSize - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwForErrno(errno, name_);
        if (n == 0) {
            endOfStream_ = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > 0) {
        done_ += got;
        if (progress_) progress_->advanced(pass_, done_, 0);
    }
    return handOut({buffer_.get(), got});
}

}  // namespace zelva
