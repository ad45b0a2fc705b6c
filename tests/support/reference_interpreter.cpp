#include "tests/support/reference_interpreter.h"

#include <cstdint>

#include "runner/language/turtle.h"

namespace zelva {

namespace {

// The language's rules written out here, letter by letter, rather than read from the runner's
// table of commands: an entry wrong there must make the interpreter differ from this one.
class ByteByByte {
public:
    ByteByByte(const std::string& bytes, Turtle& turtle, DrawingSurface& surface)
        : bytes_(bytes), turtle_(turtle), surface_(surface) {}

    void run() {
        readChar();  // the first byte is never a command
        do {
            switch (readChar()) {
                case 'c': setColor(); break;
                case 'd':
                    skip(1);
                    turtle_.move(readNumber(), surface_);
                    break;
                case 'h': turnRight(); break;
                case 'l':
                    skip(4);
                    turtle_.turnLeft(readNumber());
                    break;
                case 'n':
                    skip(1);
                    turtle_.setPen(readNumber(), surface_);
                    break;
                default: break;
            }
        } while (!atEnd());
    }

private:
    static constexpr std::uint8_t kEnd = 26;

    // A byte 26 ends the file: it is read again and again, never passed.
    bool atEnd() const { return next_ == bytes_.size() || std::uint8_t(bytes_[next_]) == kEnd; }
    std::uint8_t readChar() { return atEnd() ? kEnd : std::uint8_t(bytes_[next_++]); }
    void skip(int count) {
        while (count-- > 0) readChar();
    }

    // The run of "-" and digits from the next byte; the byte that ends it is read too.
    std::int32_t readNumber() {
        std::uint32_t value = 0;
        bool negative = false;
        for (std::uint8_t byte = readChar(); byte == '-' || (byte >= '0' && byte <= '9');
             byte = readChar()) {
            if (byte == '-') {
                negative = true;
            } else {
                value = value * 10u + (byte - '0');
            }
        }
        return std::int32_t(negative ? 0u - value : value);
    }

    // "ho" is no turn: the command ends at the "o".
    void turnRight() {
        if (readChar() == 'o') return;
        skip(1);
        turtle_.turnRight(readNumber());
    }

    void setColor() {
        skip(4);
        const std::int32_t blue = readNumber();
        const std::int32_t green = readNumber();
        const std::int32_t red = readNumber();
        turtle_.setColor(blue, green, red, surface_);
    }

    const std::string& bytes_;
    std::size_t next_ = 0;
    Turtle& turtle_;
    DrawingSurface& surface_;
};

}  // namespace

void interpretByTheRules(const std::string& workingCopy, Turtle& turtle, DrawingSurface& surface) {
    ByteByByte(workingCopy, turtle, surface).run();
}

}  // namespace zelva
