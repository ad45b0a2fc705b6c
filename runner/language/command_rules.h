// The script language's commands, in one table: which byte triggers each, how many bytes it
// passes over after its trigger, how many numbers it then reads, and the one exception (after
// "h", an "o" ends the command with no turn). The interpreter, its batches of moves and
// turns and the explainer read their rules from here; the tests' reference interpreter spells
// them out on its own, so that a wrong entry here shows as a difference.
// The letters come from the Czech command words:
//   letter  command    Czech                skips  numbers
//   c       setColor   barva (colour)       4      blue, green, red, one byte apart
//   d       move       jdi (go)             1      distance
//   h       turnRight  zahni P (turn right) 2      angle; "ho" ends the command, no turn
//   l       turnLeft   zahni L (turn left)  4      angle
//   n       setPen     pero (pen)           1      width; 0 or below lifts the pen
#pragma once

#include <array>
#include <cstdint>

namespace zelva {

enum class Command : std::uint8_t { None, Move, TurnRight, TurnLeft, SetPen, SetColor };

struct CommandRule {
    Command command = Command::None;
    std::uint8_t skipped = 0;  // bytes passed over after the trigger, before the numbers
    std::uint8_t numbers = 0;  // numbers read, each ended by one byte
    // When the first byte passed over is this one, the command ends there (0: never).
    std::uint8_t endsAfterTrigger = 0;
};

inline constexpr std::array<CommandRule, 256> kCommandRules = [] {
    std::array<CommandRule, 256> rules{};
    rules['c'] = {Command::SetColor, 4, 3, 0};
    rules['d'] = {Command::Move, 1, 1, 0};
    rules['h'] = {Command::TurnRight, 2, 1, 'o'};
    rules['l'] = {Command::TurnLeft, 4, 1, 0};
    rules['n'] = {Command::SetPen, 1, 1, 0};
    return rules;
}();

// The most numbers a command reads.
inline constexpr int kMostNumbers = 3;

inline constexpr bool isTrigger(std::uint8_t byte) {
    return kCommandRules[byte].command != Command::None;
}

inline constexpr bool isDigit(std::uint8_t byte) { return unsigned(byte - '0') <= 9u; }

// The bytes a number is read from: its digits and minus signs.
inline constexpr bool isNumberByte(std::uint8_t byte) { return byte == '-' || isDigit(byte); }

}  // namespace zelva
