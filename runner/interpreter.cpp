#include "runner/interpreter.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runner/byte_source.h"
#include "runner/command_rules.h"
#include "runner/turtle.h"

namespace zelva {

namespace {

// The bytes at hand: from `next` up to `limit`.
struct Span {
    const std::uint8_t* next;
    const std::uint8_t* limit;
};

// The common number: an optional leading "-", at most eight digits and the byte that ends it,
// read from the 16 bytes at `bytes` (which must be at hand) with vector compares and a few
// multiplications, without a branch per byte. Any other number is read a byte at a time.
constexpr std::ptrdiff_t kShortNumberBytes = 16;
struct ShortNumber {
    std::uint32_t value;  // wrapped to 32 bits, negative when there was a "-"
    unsigned length;      // the bytes it takes, the one that ends it included; 0: not short
};

inline ShortNumber shortNumberAt(const std::uint8_t* bytes) {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Signed compares: bytes from 128 on are below '0'.
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(window, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(window, _mm_set1_epi8('9' + 1)));
    const __m128i minus = _mm_cmpeq_epi8(window, _mm_set1_epi8('-'));
    const auto minusBits = static_cast<unsigned>(_mm_movemask_epi8(minus));
    const auto numberBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digit, minus)));
    // The digits and minus signs from the start; all 16 of them: the number may go on.
    const auto length = static_cast<unsigned>(std::countr_one(numberBits & 0xFFFFu));
    const unsigned leadingMinus = minusBits & 1u;
    const unsigned digits = length - leadingMinus;
    const bool laterMinus = (minusBits & ((1u << length) - 1u) & ~1u) != 0;
    if (length == kShortNumberBytes || laterMinus || digits > 8) return {0, 0};
    if (digits == 0) return {0, length + 1};
    // The value: the digits moved to the top of a 64-bit word, then combined by pairs, fours
    // and eights with multiplications. A borrow from a byte past the digits runs upwards, away
    // from them, and is shifted out.
    std::uint64_t word;
    std::memcpy(&word, bytes + leadingMinus, sizeof word);
    word = (word - 0x3030303030303030u) << (8 * (8 - digits));
    word = word * 10 + (word >> 8);
    word = (((word & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
            (((word >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
           32;
    const auto magnitude = static_cast<std::uint32_t>(word);
    return {leadingMinus ? 0u - magnitude : magnitude, length + 1};
}

// Moves and turns, the bulk of most scripts, are read several at a time before they run, when
// all their bytes are at hand (see Interpreter::readAheadAndRun): per trigger, where its number
// starts (0: not read ahead) and which way the number turns the turtle. Made from the commands'
// rules.
struct ReadAheadRule {
    std::uint8_t numberAt;          // bytes from the trigger to the number
    std::uint8_t endsAfterTrigger;  // this byte after the trigger ends the command ("ho"); 0: none
    std::uint32_t turn;             // what the number is multiplied by to turn left: 1, -1 or 0
};
constexpr std::array<ReadAheadRule, 256> kReadAheadRules = [] {
    std::array<ReadAheadRule, 256> rules{};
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
                       turn};
    }
    return rules;
}();
// Bytes that must be at hand from a trigger on: the farthest number, then a short number.
constexpr std::ptrdiff_t kReadAheadMargin = [] {
    std::ptrdiff_t farthest = 0;
    for (const ReadAheadRule& rule : kReadAheadRules)
        farthest = std::max<std::ptrdiff_t>(farthest, rule.numberAt);
    return farthest;
}() + kShortNumberBytes;
constexpr std::size_t kReadAheadCount = 64;

// A move read ahead, with the turns read before it since the move before: as turns add up,
// they are one turn to the left by `angle` degrees (wrapping), then the move by `distance`.
struct ReadAheadMove {
    std::uint32_t angle;
    std::int32_t distance;
};

// The next span of the source (empty at the end). Kept out of line: it runs once per span.
[[gnu::noinline]] Span refill(ByteSource& source) {
    const auto bytes = source.refill();
    return {bytes.data(), bytes.data() + bytes.size()};
}

// One pass over the working copy. What the procedures touch for every byte (the reading
// position) lives here, in a member of a local object that the compiler keeps in registers,
// instead of behind the source: a byte stored through a pointer may alias anything, so the
// compiler would otherwise reload it after each one.
class Interpreter {
public:
    Interpreter(ByteSource& source, Turtle& turtle, DrawingSurface& surface)
        : source_(source), turtle_(turtle), surface_(surface) {}

    void run() {
        skip(1);  // the first byte is never dispatched
        while (!atEnd()) {
            // Passing over all the bytes before the next trigger that are at hand, at one go.
            const std::uint8_t* p = bytes_.next;
            while (p < bytes_.limit && !isTrigger(*p)) ++p;
            bytes_.next = p;
            if (p == bytes_.limit) continue;
            if (readAheadAndRun()) continue;
            ++bytes_.next;
            runCommand(kCommandRules[*p]);
        }
    }

private:
    // The cursor: one byte at a time, the end code past the end.
    std::uint8_t readChar() {
        if (bytes_.next < bytes_.limit) [[likely]]
            return *bytes_.next++;
        bytes_ = refill(source_);
        return bytes_.next < bytes_.limit ? *bytes_.next++ : kEndCode;
    }

    // Reads the moves and turns from the trigger at the cursor on, as long as all their bytes
    // are at hand and their numbers are short, then runs them in order; false when there was
    // none such to read. Scripts that mix moves and turns at random leave a predictor nothing
    // to guess from, so no branch here depends on which of the two a command is: the turns
    // between two moves are added up into one, and only the moves are run one by one. The
    // directions of the moves are fetched on the way, as their headings are known once the
    // turns before them are read.
    bool readAheadAndRun() {
        std::array<ReadAheadMove, kReadAheadCount> moves;
        std::size_t count = 0;
        std::uint32_t turned = 0;  // since the last move read
        auto heading = static_cast<std::uint32_t>(turtle_.state().heading);
        const std::uint8_t* const start = bytes_.next;
        const std::uint8_t* p = start;
        while (count < kReadAheadCount && bytes_.limit - p >= kReadAheadMargin) {
            if (!isTrigger(*p)) {
                ++p;  // bytes between commands
                continue;
            }
            // No branch below depends on which command this is: only on what is rare.
            const ReadAheadRule rule = kReadAheadRules[*p];
            if (rule.numberAt == 0 || p[1] == rule.endsAfterTrigger) break;
            const ShortNumber number = shortNumberAt(p + rule.numberAt);
            if (number.length == 0) break;
            const std::uint32_t value = number.value;
            const std::uint32_t angle = value * rule.turn;
            heading += angle;
            turned += angle;
            turtle_.prefetchDirection(static_cast<std::int32_t>(heading));
            // Written for every command, kept (by counting it) for a move only.
            moves[count] = {turned, static_cast<std::int32_t>(value)};
            const bool isMove = rule.turn == 0;
            count += isMove;
            turned = isMove ? 0 : turned;
            p += rule.numberAt + number.length;
        }
        if (p == start) return false;
        bytes_.next = p;
        for (std::size_t i = 0; i < count; ++i) {
            turtle_.turnLeft(static_cast<std::int32_t>(moves[i].angle));
            turtle_.move(moves[i].distance, surface_);
        }
        turtle_.turnLeft(static_cast<std::int32_t>(turned));
        return true;
    }

    // True when no byte remains.
    bool atEnd() {
        if (bytes_.next < bytes_.limit) [[likely]]
            return false;
        bytes_ = refill(source_);
        return bytes_.next == bytes_.limit;
    }

    // Passes over `count` bytes (at the end, over end codes).
    void skip(int count) {
        for (int i = 0; i < count; ++i) readChar();
    }

    // Digits and minus signs from the next byte on, wrapping in 32 bits, negative when any "-"
    // was among them. The byte that ends the number is read too, and is never dispatched.
    std::int32_t readNumber() {
        if (bytes_.limit - bytes_.next >= kShortNumberBytes) [[likely]] {
            const ShortNumber number = shortNumberAt(bytes_.next);
            if (number.length != 0) {
                bytes_.next += number.length;
                return static_cast<std::int32_t>(number.value);
            }
        }
        std::uint32_t value = 0;
        bool negative = false;
        for (;;) {
            const std::uint8_t c = readChar();
            if (c == '-') {
                negative = true;
            } else if (static_cast<unsigned>(c - '0') <= 9u) {
                value = value * 10u + static_cast<std::uint32_t>(c - '0');
            } else {
                break;
            }
        }
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }

    // The command whose trigger was just read: the bytes it passes over, then its numbers.
    void runCommand(const CommandRule& rule) {
        int skipped = rule.skipped;
        if (rule.endsAfterTrigger != 0) {
            if (readChar() == rule.endsAfterTrigger) return;
            --skipped;
        }
        skip(skipped);
        std::array<std::int32_t, kMostNumbers> numbers{};
        for (int i = 0; i < rule.numbers; ++i) numbers[i] = readNumber();
        switch (rule.command) {
            case Command::Move: turtle_.move(numbers[0], surface_); break;
            case Command::TurnRight: turtle_.turnRight(numbers[0]); break;
            case Command::TurnLeft: turtle_.turnLeft(numbers[0]); break;
            case Command::SetPen: turtle_.setPen(numbers[0], surface_); break;
            // blue, green, red
            case Command::SetColor:
                turtle_.setColor(numbers[0], numbers[1], numbers[2], surface_);
                break;
            case Command::None: break;
        }
    }

    ByteSource& source_;
    Turtle& turtle_;
    DrawingSurface& surface_;
    Span bytes_{nullptr, nullptr};
};

}  // namespace

void interpret(ByteSource& source, Turtle& turtle, DrawingSurface& surface) {
    Interpreter(source, turtle, surface).run();
}

}  // namespace zelva
