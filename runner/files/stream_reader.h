// StreamReader: a ByteSource over a descriptor that is already open and is read once, from
// where it stands to its end: standard input, a pipe, a terminal or a file. Unlike CharReader
// it takes no lock and asks nothing of what it reads. The descriptor stays the caller's.
// A failed read throws the IoError for the system's error, against `name`.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runner/files/byte_source.h"
#include "runner/files/run_progress.h"

namespace zelva {

class StreamReader : public ByteSource {
public:
    StreamReader(int descriptor, std::string name);

    std::span<const std::uint8_t> refill() override;

    // From now on, tells `progress` (when not null) of every buffer read, as `pass`, with a
    // size of 0: a stream's is not known.
    void reportTo(RunProgress* progress, RunPass pass) {
        progress_ = progress;
        pass_ = pass;
    }

private:
    int descriptor_;
    std::string name_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint64_t done_ = 0;
    bool endOfStream_ = false;
    RunProgress* progress_ = nullptr;
    RunPass pass_ = RunPass::Cleaning;
};

}  // namespace zelva
