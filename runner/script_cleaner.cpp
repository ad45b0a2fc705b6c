#include "runner/script_cleaner.h"

#include <algorithm>
#include <cstddef>

#include "runner/char_reader.h"
#include "runner/char_writer.h"
#include "runner/kept_bytes.h"

namespace zelva {

void cleanScript(CharReader& script, CharWriter& workingCopy) {
    // Same result as reading a byte at a time and writing each kept one until atEnd(), with
    // the bytes handled a buffer at a time.
    constexpr std::size_t kChunk = CharWriter::kBufferSize / 2;
    for (auto bytes = script.available(); !bytes.empty(); bytes = script.available()) {
        const std::size_t n = std::min(bytes.size(), kChunk);
        std::uint8_t* out = workingCopy.reserve(n);
        workingCopy.commit(copyKeptBytes(bytes.data(), n, out));
        script.consume(n);
    }
}

}  // namespace zelva
