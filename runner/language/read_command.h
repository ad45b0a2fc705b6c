// A command as the CommandReader read it, before it runs.
#pragma once

#include <array>
#include <cstdint>

#include "runner/language/command_rules.h"

namespace zelva {

struct ReadCommand {
    Command command = Command::None;
    std::uint8_t trigger = 0;
    std::uint64_t at = 0;  // the trigger's index in the working copy
    // The numbers read, in order: none for "ho", whose "o" ends the command with no turn.
    int numberCount = 0;
    std::array<std::int32_t, kMostNumbers> numbers{};
};

}  // namespace zelva
