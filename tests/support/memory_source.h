// MemorySource: a ByteSource over bytes in memory, for passes whose callers have no file (the
// tests of the interpreter, mostly: Ninja's "helper ctor useful for tests"). It keeps its own
// copy of the bytes and hands them out in spans of at most `spanSize` (at least one byte), so
// that a test can put span boundaries anywhere. The end rule is ByteSource's. Never throws
// after construction.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>

#include "runner/files/byte_source.h"

namespace zelva {

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string bytes,
                          std::size_t spanSize = std::numeric_limits<std::size_t>::max());

    std::span<const std::uint8_t> refill() override;

private:
    std::string bytes_;
    std::size_t spanSize_;
    std::size_t next_ = 0;
};

}  // namespace zelva
