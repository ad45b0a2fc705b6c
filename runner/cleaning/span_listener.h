// SpanListener: hears the script as written, a span at a time, while a pass reads it for
// another purpose (the cleaning tap tells one, so that the places of the script's bytes are
// worked out in the run's own read of it). spanRead() comes before the span's kept bytes go on;
// the bytes stay valid until spanDone(), which comes before the next span is read and once
// more at the end.
#pragma once

#include <cstdint>
#include <span>

namespace zelva {

class SpanListener {
public:
    SpanListener() = default;
    virtual ~SpanListener() = default;

    virtual void spanRead(std::span<const std::uint8_t> bytes) = 0;
    virtual void spanDone() = 0;

protected:
    SpanListener(const SpanListener&) = default;
    SpanListener& operator=(const SpanListener&) = default;
};

}  // namespace zelva
