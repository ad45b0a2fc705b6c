// Tail slips: the warnings about a command that ended before its writer meant it to, found in
// the bytes passed over after it (its tail): "ho" followed by "(" or a digit ends the turn at the
// "o" (NoTurn), and a last number ended by a letter that digits follow ("1e3") leaves them
// unread (NumberEndsEarly). Nothing here throws but std::bad_alloc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/diagnostics/number_slips.h"
#include "runner/diagnostics/warnings.h"

namespace zelva {

// What a finder keeps of a number its command read.
struct NumberPart {
    std::string written;  // its digits and minus signs, the first 32
    std::uint64_t length = 0;
    std::uint64_t start = 0;
    std::uint64_t endAt = 0;
    std::uint8_t end = 0;
    std::int32_t value = 0;
};

// The bytes passed over after a command, up to the most a finder looks at, and where each
// stands in the working copy.
struct CommandTail {
    std::string bytes;
    std::vector<std::uint64_t> at;
};

// "ho" at `earlyAt` (the "o"), whose tail begins with "(" or a digit.
void warnNoTurn(const CommandBeingRead& command, std::uint64_t earlyAt, const CommandTail& tail,
                std::vector<Warning>& out);
// The command's last number, its `part`, ended by a letter; its tail begins with a digit.
void warnNumberEndsEarly(const CommandBeingRead& command, const NumberPart& last, int part,
                         const CommandTail& tail, std::vector<Warning>& out);

}  // namespace zelva
