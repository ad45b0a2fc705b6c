// Moves and turns, the bulk of most scripts, read several at a time before any of them runs.
// Scripts that mix the two at random leave a branch predictor nothing to guess from, so the
// reading has no branch that depends on which of the two a command is: the turns between two
// moves are added up into one (wrapping addition is exact, so the heading is the same), and
// only the moves are run one by one. It reads only what it can read without looking past
// `limit`: whole commands whose numbers are short (short_number.h), up to the first command of
// any other kind. Running the batch has the effect of interpreting the same bytes one command at
// a time (tests hold the two to each other). Read with checks, it also says whether any command
// in it could deserve a warning, so that a reader that warns can read those one at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "runner/language/command_rules.h"
#include "runner/language/short_number.h"
#include "runner/language/turtle.h"

namespace zelva {

struct MoveBatch {
    static constexpr std::size_t kMostMoves = 64;
    // A move, after turning left by `turn` degrees: the turns read since the move before.
    struct Move {
        std::uint32_t turn;
        std::int32_t distance;
    };
    std::array<Move, kMostMoves> moves;
    // Read with checks: each move's trigger, as its distance from where the batch was read.
    std::array<std::uint32_t, kMostMoves> offsets;
    std::size_t count = 0;
    std::uint32_t turnAfter = 0;  // the turns read after the last move
    // Read with checks: whether any command in it has a number that does not start right after
    // its skipped bytes (none, or inside digits), a trigger among the bytes it read after
    // its own, or a digit right after the byte that ended its number.
    bool irregular = false;
    std::uint64_t at = 0;  // where it was read in the working copy, for a reader that hears
};

namespace move_batch_detail {

// Per trigger: where its number starts (0: not a move or a turn) and what the number is
// multiplied by to turn left (0 for a move). Made from the commands' rules.
struct Rule {
    std::uint8_t numberAt;
    std::uint8_t endsAfterTrigger;
    // Read with checks: whether it passes over a second byte, and a third and fourth (1 or 0).
    std::uint8_t passesTwo;
    std::uint8_t passesFour;
    std::uint32_t turn;
};
inline constexpr std::array<Rule, 256> kRules = [] {
    std::array<Rule, 256> rules{};
    for (std::size_t byte = 0; byte < rules.size(); ++byte) {
        const CommandRule& command = kCommandRules[byte];
        std::uint32_t turn = 0;
        switch (command.command) {
            case Command::Move: turn = 0; break;
            case Command::TurnLeft: turn = 1; break;
            case Command::TurnRight: turn = 0u - 1u; break;
            default: continue;
        }
        rules[byte] = {static_cast<std::uint8_t>(command.skipped + 1), command.endsAfterTrigger,
                       static_cast<std::uint8_t>(command.skipped >= 2),
                       static_cast<std::uint8_t>(command.skipped >= 4), turn};
    }
    return rules;
}();
static_assert([] {
    for (const CommandRule& rule : kCommandRules) {
        if (rule.skipped > 4 || rule.skipped == 3) return false;  // as the checks read them
    }
    return true;
}());

// Per byte: 1 for a trigger letter; and 1 for a digit or "-".
inline constexpr std::array<std::uint8_t, 256> kTriggerBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = isTrigger(std::uint8_t(byte));
    return table;
}();
inline constexpr std::array<std::uint8_t, 256> kDigitBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = isDigit(std::uint8_t(byte));
    return table;
}();
inline constexpr std::array<std::uint8_t, 256> kNumberBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = isNumberByte(std::uint8_t(byte));
    return table;
}();

}  // namespace move_batch_detail

// The bytes that must be at hand from a trigger on for the batch to read its command: the
// farthest number, then a short number.
inline constexpr std::ptrdiff_t kMoveBatchMargin = [] {
    std::ptrdiff_t farthest = 0;
    for (const move_batch_detail::Rule& rule : move_batch_detail::kRules)
        farthest = std::max<std::ptrdiff_t>(farthest, rule.numberAt);
    return farthest;
}() + kShortNumberBytes;

// Reads moves and turns into `batch` from the bytes at `from` on, which is either a trigger or
// bytes before one, and returns where it stopped (`from` when it read nothing). Before each move
// it hands the heading the move will have (from `heading`, the turtle's) to prefetch().
template <bool kChecks = false, class Prefetch>
const std::uint8_t* readMoveBatch(const std::uint8_t* from, const std::uint8_t* limit,
                                  std::int32_t heading, MoveBatch& batch, Prefetch prefetch) {
    auto turned = static_cast<std::uint32_t>(heading);
    std::uint32_t turnSinceMove = 0;
    std::size_t count = 0;
    [[maybe_unused]] bool irregular = false;
    const std::uint8_t* p = from;
    while (count < MoveBatch::kMostMoves && limit - p >= kMoveBatchMargin) {
        if (!isTrigger(*p)) {
            ++p;  // bytes between commands
            continue;
        }
        // No branch below depends on which command this is: only on what is rare.
        const move_batch_detail::Rule rule = move_batch_detail::kRules[*p];
        if (rule.numberAt == 0 || p[1] == rule.endsAfterTrigger) break;
        const ShortNumber number = shortNumberAt(p + rule.numberAt);
        if (number.length == 0) break;
        const std::uint32_t angle = number.value * rule.turn;
        turned += angle;
        turnSinceMove += angle;
        prefetch(static_cast<std::int32_t>(turned));
        // Written for every command, kept (by counting it) for a move only.
        batch.moves[count] = {turnSinceMove, static_cast<std::int32_t>(number.value)};
        if constexpr (kChecks) {
            using move_batch_detail::kDigitBytes;
            using move_batch_detail::kNumberBytes;
            using move_batch_detail::kTriggerBytes;
            batch.offsets[count] = static_cast<std::uint32_t>(p - from);
            // No number where it should start, or one that starts inside digits; a trigger
            // among the bytes it passes over or ending its number; a digit after that end.
            irregular |= number.length == 1;
            irregular |= kDigitBytes[p[rule.numberAt + number.length]];
            irregular |= kNumberBytes[p[rule.numberAt - 1]] |
                         kTriggerBytes[p[rule.numberAt + number.length - 1]] | kTriggerBytes[p[1]] |
                         (kTriggerBytes[p[2]] & rule.passesTwo) |
                         ((kTriggerBytes[p[3]] | kTriggerBytes[p[4]]) & rule.passesFour);
        }
        const bool isMove = rule.turn == 0;
        count += isMove;
        turnSinceMove = isMove ? 0 : turnSinceMove;
        p += rule.numberAt + number.length;
    }
    batch.count = count;
    batch.turnAfter = turnSinceMove;
    if constexpr (kChecks) batch.irregular = irregular;
    return p;
}

// Runs the batch: its moves in order, each after its turn, then the turns after the last move.
inline void runMoveBatch(const MoveBatch& batch, Turtle& turtle, DrawingSurface& surface) {
    for (std::size_t i = 0; i < batch.count; ++i) {
        turtle.turnLeft(static_cast<std::int32_t>(batch.moves[i].turn));
        turtle.move(batch.moves[i].distance, surface);
    }
    turtle.turnLeft(static_cast<std::int32_t>(batch.turnAfter));
}

}  // namespace zelva
