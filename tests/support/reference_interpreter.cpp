#include "tests/support/reference_interpreter.h"

#include <cstdint>

#include "runner/command_rules.h"
#include "runner/turtle.h"

namespace zelva {

namespace {

constexpr std::uint8_t kEnd = 26;

class ByteByByte {
public:
    ByteByByte(const std::string& bytes, Turtle& turtle, DrawingSurface& surface)
        : bytes_(bytes), turtle_(turtle), surface_(surface) {}

    void run() {
        current_ = readChar();  // never dispatched
        do {
            current_ = readChar();
            const CommandRule& rule = kCommandRules[current_];
            if (rule.command != Command::None) runCommand(rule);
        } while (!atEnd());
    }

private:
    // A byte 26 ends the file: it is returned, never passed.
    bool atEnd() const { return next_ == bytes_.size() || std::uint8_t(bytes_[next_]) == kEnd; }
    std::uint8_t readChar() { return atEnd() ? kEnd : std::uint8_t(bytes_[next_++]); }
    void read(int count) {
        while (count-- > 0) current_ = readChar();
    }

    void readNumber() {
        std::uint32_t value = 0;
        bool negative = false;
        while (current_ == '-' || (current_ >= '0' && current_ <= '9')) {
            if (current_ == '-') {
                negative = true;
            } else {
                value = value * 10u + (current_ - '0');
            }
            current_ = readChar();
        }
        number_ = std::int32_t(negative ? 0u - value : value);
    }

    // Passes over what the rule says, then reads each number from the byte after the one that
    // ended the number before.
    void runCommand(const CommandRule& rule) {
        int skipped = rule.skipped;
        if (rule.endsAfterTrigger != 0) {
            read(1);
            if (current_ == rule.endsAfterTrigger) return;
            --skipped;
        }
        read(skipped);
        std::int32_t numbers[kMostNumbers] = {};
        for (int i = 0; i < rule.numbers; ++i) {
            read(1);
            readNumber();
            numbers[i] = number_;
        }
        switch (rule.command) {
            case Command::Move: turtle_.move(numbers[0], surface_); break;
            case Command::TurnRight: turtle_.turnRight(numbers[0]); break;
            case Command::TurnLeft: turtle_.turnLeft(numbers[0]); break;
            case Command::SetPen: turtle_.setPen(numbers[0], surface_); break;
            case Command::SetColor:
                turtle_.setColor(numbers[0], numbers[1], numbers[2], surface_);
                break;
            case Command::None: break;
        }
    }

    const std::string& bytes_;
    std::size_t next_ = 0;
    std::uint8_t current_ = 0;
    std::int32_t number_ = 0;
    Turtle& turtle_;
    DrawingSurface& surface_;
};

}  // namespace

void interpretByTheRules(const std::string& workingCopy, Turtle& turtle, DrawingSurface& surface) {
    ByteByByte(workingCopy, turtle, surface).run();
}

}  // namespace zelva
