#include "runner/interpreter.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "runner/byte_source.h"
#include "runner/command_rules.h"
#include "runner/move_batch.h"
#include "runner/turtle.h"

namespace zelva {

namespace {

// One pass over the working copy. The reading position lives here, in members of a local
// object that the compiler keeps in registers, rather than behind the source: a byte stored
// through a pointer may alias anything, so the compiler would otherwise reload it after each.
class Interpreter {
public:
    Interpreter(ByteSource& source, Turtle& turtle, DrawingSurface& surface)
        : source_(source), turtle_(turtle), surface_(surface) {}

    void run() {
        readChar();  // the first byte is never dispatched
        while (bytesAtHand() > 0) {
            // All the bytes before the next trigger that are at hand, at one go.
            const std::uint8_t* p = next_;
            while (p < limit_ && !isTrigger(*p)) ++p;
            next_ = p;
            if (p == limit_) continue;
            if (runMoveBatchAtCursor()) continue;
            ++next_;
            runCommand(kCommandRules[*p]);
        }
    }

private:
    // Reads the moves and turns that are at hand from the cursor on, and runs them; false when
    // there was none such.
    bool runMoveBatchAtCursor() {
        MoveBatch batch;
        const std::uint8_t* const end =
            readMoveBatch(next_, limit_, turtle_.state().heading, batch,
                          [this](std::int32_t heading) { turtle_.prefetchDirection(heading); });
        if (end == next_) return false;
        next_ = end;
        runMoveBatch(batch, turtle_, surface_);
        return true;
    }

    // How many bytes are at hand, after asking the source for more when none was left: 0 only
    // at the end. The one place that looks at the end of the bytes.
    std::ptrdiff_t bytesAtHand() {
        if (next_ == limit_) [[unlikely]] {
            const auto bytes = source_.refill();
            next_ = bytes.data();
            limit_ = bytes.data() + bytes.size();
        }
        return limit_ - next_;
    }

    // The next byte, or the end code past the end.
    std::uint8_t readChar() { return bytesAtHand() > 0 ? *next_++ : kEndCode; }

    // Digits and minus signs from the next byte on, wrapping in 32 bits, negative when any "-"
    // was among them. The byte that ends the number is read too, and is never dispatched.
    std::int32_t readNumber() {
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
        for (int i = 0; i < skipped; ++i) readChar();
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
    // The bytes at hand: from next_ up to limit_.
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* limit_ = nullptr;
};

}  // namespace

void interpret(ByteSource& source, Turtle& turtle, DrawingSurface& surface) {
    Interpreter(source, turtle, surface).run();
}

}  // namespace zelva
