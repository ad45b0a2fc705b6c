/*
 * Cuts raw spans before the first end code and remembers the end, so later calls yield nothing.
 */
#include "runner/files/byte_source.h"

#include <cstring>

namespace zelva {

std::span<const std::uint8_t> ByteSource::handOut(std::span<const std::uint8_t> bytes) {
    if (ended_) return {};
    if (bytes.empty()) {
        ended_ = true;
        return {};
    }
    // Bytes 65, 26, 66 give just 65; a leading 26 gives an empty span.
    if (const void* endCode = std::memchr(bytes.data(), kEndCode, bytes.size())) {
        ended_ = true;
        return bytes.first(
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(endCode) - bytes.data()));
    }
    return bytes;
}

}  // namespace zelva
