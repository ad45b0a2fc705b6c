// A command read at one go, for a reader that warns: when all its bytes are at hand, its
// numbers are short (short_number.h; a colour's, up to 255, byte by byte) and nothing in it
// could deserve a warning (no trigger
// among the bytes it passes over or ending a number, every number starting right after the
// bytes skipped with a digit or "-", none out of range, no "ho"), it is read straight from the
// bytes, unless a digit follows the byte that ends its last number ("1e3"); any other command
// is left to the reading byte by byte, which gives the same command
// (tests hold the two to each other).
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/language/command_rules.h"
#include "runner/language/read_command.h"
#include "runner/language/short_number.h"

namespace zelva {

// The bytes that must be readable from a trigger on.
inline constexpr std::ptrdiff_t kWholeCommandMargin = 64;

// Reads the command whose trigger is at `p` into `out` (but for `at`) and returns how many
// bytes it takes, its trigger included; 0 when it is not read so.
inline std::size_t readWholeCommand(const std::uint8_t* p, ReadCommand& out) {
    const CommandRule& rule = kCommandRules[*p];
    if (rule.endsAfterTrigger != 0 && p[1] == rule.endsAfterTrigger) return 0;
    for (int i = 1; i <= rule.skipped; ++i) {
        if (isTrigger(p[i])) return 0;
    }
    const std::uint8_t* q = p + 1 + rule.skipped;
    for (int i = 0; i < rule.numbers; ++i) {
        if (isNumberByte(q[-1]) || !isNumberByte(q[0])) return 0;
        // A colour part, 0 to 255, byte by byte: it costs less than the vector reading.
        if (rule.command == Command::SetColor) {
            std::uint32_t value = 0;
            int digits = 0;
            for (; isDigit(*q) && digits < 4; ++q, ++digits) {
                value = value * 10 + unsigned(*q - '0');
            }
            if (digits == 0 || value > 255 || isNumberByte(*q) || isTrigger(*q)) return 0;
            out.numbers[std::size_t(i)] = static_cast<std::int32_t>(value);
            ++q;
            continue;
        }
        const ShortNumber number = shortNumberAt(q);
        if (number.length == 0 || isTrigger(q[number.length - 1])) return 0;
        out.numbers[std::size_t(i)] = static_cast<std::int32_t>(number.value);
        q += number.length;
    }
    // A digit right after the byte that ended the last number: a number that ended early.
    if (isDigit(*q)) return 0;
    out.command = rule.command;
    out.trigger = *p;
    out.numberCount = rule.numbers;
    return std::size_t(q - p);
}

}  // namespace zelva
