#include "runner/cleaning_tap.h"

#include <algorithm>

#include "runner/char_writer.h"
#include "runner/kept_bytes.h"

namespace zelva {

namespace {
constexpr std::size_t kChunkSize = 2 * CharWriter::kLargeSpan;
}

CleaningTap::CleaningTap(ByteSource& script, CharWriter& workingCopy)
    : script_(script),
      workingCopy_(workingCopy),
      chunk_(std::make_unique_for_overwrite<std::uint8_t[]>(kChunkSize)) {}

std::span<const std::uint8_t> CleaningTap::refill() {
    // The kept bytes are packed into a chunk of the tap's own and handed over once they make a
    // large span, which the writer takes without copying: dense text is copied only once.
    const auto bytes = script_.refill();
    for (auto rest = bytes; !rest.empty();) {
        // The kernel may write anywhere in the room for the whole block.
        const std::size_t n = std::min(rest.size(), kChunkSize - filled_);
        filled_ += copyKeptBytes(rest.data(), n, chunk_.get() + filled_);
        rest = rest.subspan(n);
        if (filled_ >= CharWriter::kLargeSpan) {
            workingCopy_.append({chunk_.get(), filled_});
            filled_ = 0;
        }
    }
    return bytes;
}

void CleaningTap::finish() {
    workingCopy_.append({chunk_.get(), filled_});
    filled_ = 0;
}

}  // namespace zelva
