// CleaningTap: the cleaning pass as a ByteSource over the script. Each span it hands on is the
// script's next span as read, and on the way its kept bytes go to the working copy; so a pass
// that must see the script as written (the Explainer) cleans it in the same read, also when the
// script can be read only once (a pipe). cleanScript() is this tap read to its end.
// The working copy holds all the kept bytes once the tap has handed out its last (empty) span
// and finish() has run. The script's and the writer's IoErrors pass through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "runner/byte_source.h"

namespace zelva {

class CharWriter;

class CleaningTap : public ByteSource {
public:
    CleaningTap(ByteSource& script, CharWriter& workingCopy);

    std::span<const std::uint8_t> refill() override;

    // Hands the kept bytes still gathered to the working copy. Call once the tap has ended.
    void finish();

private:
    ByteSource& script_;
    CharWriter& workingCopy_;
    std::unique_ptr<std::uint8_t[]> chunk_;
    std::size_t filled_ = 0;  // below CharWriter::kLargeSpan between calls
};

}  // namespace zelva
