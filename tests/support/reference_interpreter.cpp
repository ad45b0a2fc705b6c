#include "tests/support/reference_interpreter.h"

#include <cstdint>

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
            switch (current_) {
                case 'c': setColour(); break;
                case 'd': move(); break;
                case 'h': turnRight(); break;
                case 'l': turnLeft(); break;
                case 'n': setPen(); break;
                default: break;
            }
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

    void move() {
        read(2);
        readNumber();
        turtle_.move(number_, surface_);
    }
    void setPen() {
        read(2);
        readNumber();
        turtle_.setPen(number_, surface_);
    }
    void turnRight() {
        read(1);
        if (current_ == 'o') return;
        read(2);
        readNumber();
        turtle_.turnRight(number_);
    }
    void turnLeft() {
        read(5);
        readNumber();
        turtle_.turnLeft(number_);
    }
    void setColour() {
        read(5);
        readNumber();
        const std::int32_t blue = number_;
        read(1);
        readNumber();
        const std::int32_t green = number_;
        read(1);
        readNumber();
        turtle_.setColor(blue, green, number_, surface_);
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
