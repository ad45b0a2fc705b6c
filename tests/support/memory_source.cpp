/*
 * Serves a string in consecutive spans that point into bytes_, empty ones once next_ has reached
 * its size.
 */
#include "tests/support/memory_source.h"

#include <algorithm>
#include <utility>

namespace zelva {

MemorySource::MemorySource(std::string bytes, std::size_t spanSize)
    : bytes_(std::move(bytes)), spanSize_(std::max<std::size_t>(spanSize, 1)) {}

std::span<const std::uint8_t> MemorySource::refill() {
    // Ten bytes in spans of 4 come out as 4, 4, 2, then 0.
    const std::size_t size = std::min(spanSize_, bytes_.size() - next_);
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(bytes_.data()) + next_, size);
    next_ += size;
    return handOut(bytes);
}

}  // namespace zelva
