#include "runner/script_cleaner.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "runner/byte_source.h"
#include "runner/char_writer.h"
#include "runner/kept_bytes.h"

namespace zelva {

void cleanScript(ByteSource& script, CharWriter& workingCopy) {
    // The kept bytes are packed into a chunk of the pass's own and handed over once they make a
    // large span, which the writer takes without copying: dense text is copied only once.
    constexpr std::size_t kChunkSize = 2 * CharWriter::kLargeSpan;
    const auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(kChunkSize);
    std::size_t filled = 0;  // below kLargeSpan at the top of each step
    for (auto bytes = script.refill(); !bytes.empty(); bytes = script.refill()) {
        do {
            // The kernel may write anywhere in the room for the whole block.
            const std::size_t n = std::min(bytes.size(), kChunkSize - filled);
            filled += copyKeptBytes(bytes.data(), n, chunk.get() + filled);
            bytes = bytes.subspan(n);
            if (filled >= CharWriter::kLargeSpan) {
                workingCopy.append({chunk.get(), filled});
                filled = 0;
            }
        } while (!bytes.empty());
    }
    workingCopy.append({chunk.get(), filled});
}

}  // namespace zelva
