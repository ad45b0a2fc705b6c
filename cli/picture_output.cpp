#include "cli/picture_output.h"

#include <algorithm>
#include <cstring>

#include "runner/char_writer.h"

namespace zelva {

void writePicture(const std::string& name, const std::string& bytes) {
    CharWriter file(name);
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t n = std::min(bytes.size() - done, CharWriter::kBufferSize);
        std::memcpy(file.reserve(n), bytes.data() + done, n);
        file.commit(n);
        done += n;
    }
    file.close();
}

}  // namespace zelva
