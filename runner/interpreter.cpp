#include "runner/interpreter.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "runner/byte_source.h"
#include "runner/char_reader.h"
#include "runner/turtle.h"

namespace zelva {

namespace {

constexpr std::array<bool, 256> kTriggers = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'c', 'd', 'h', 'l', 'n'}) table[c] = true;
    return table;
}();

struct Window {
    const std::uint8_t* next;
    const std::uint8_t* limit;
};

// The next span of the source (empty at the end). Kept out of line: it runs once per span.
[[gnu::noinline]] Window refill(ByteSource& source) {
    const auto bytes = source.refill();
    return {bytes.data(), bytes.data() + bytes.size()};
}

// One pass over the working copy. Everything the procedures touch for every byte (the reading
// position, the last byte read) lives here, in members of a local object that the compiler
// keeps in registers, instead of behind the source: a byte stored through a pointer may alias
// anything, so the compiler would otherwise reload them all after each one.
class Pass {
public:
    Pass(ByteSource& source, Turtle& turtle, DrawingSurface& surface)
        : source_(source), turtle_(turtle), surface_(surface) {}

    void run() {
        readChar();  // the first byte is never dispatched
        while (!atEnd()) {
            // Passing over all the bytes before the next trigger that are at hand, at one go.
            const std::uint8_t* p = bytes_.next;
            while (p < bytes_.limit && !kTriggers[*p]) ++p;
            bytes_.next = p;
            if (p == bytes_.limit) continue;
            ++bytes_.next;
            switch (*p) {
                case 'c': setColour(); break;
                case 'd': move(); break;
                case 'h': turnRight(); break;
                case 'l': turnLeft(); break;
                case 'n': setPen(); break;
                default: break;
            }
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

    // True when no byte remains.
    bool atEnd() {
        if (bytes_.next < bytes_.limit) [[likely]]
            return false;
        bytes_ = refill(source_);
        return bytes_.next == bytes_.limit;
    }

    // Reads `count` bytes; the last one becomes the current byte.
    void readChars(int count) {
        for (int i = 0; i < count; ++i) current_ = readChar();
    }

    // Digits and minus signs from the current byte on, wrapping in 32 bits, negative when any
    // "-" was among them. The byte that ends the number is read too, and is never dispatched.
    std::int32_t readNumber() {
        std::uint32_t value = 0;
        bool negative = false;
        for (;;) {
            if (current_ == '-') {
                negative = true;
            } else if (static_cast<unsigned>(current_ - '0') <= 9u) {
                value = value * 10u + static_cast<std::uint32_t>(current_ - '0');
            } else {
                break;
            }
            current_ = readChar();
        }
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }

    void move() {
        readChars(2);
        turtle_.move(readNumber(), surface_);
    }

    void setPen() {
        readChars(2);
        turtle_.setPen(readNumber(), surface_);
    }

    void turnRight() {
        readChars(1);
        if (current_ == 'o') return;
        readChars(2);
        turtle_.turnRight(readNumber());
    }

    void turnLeft() {
        readChars(5);
        turtle_.turnLeft(readNumber());
    }

    void setColour() {
        readChars(5);
        const std::int32_t blue = readNumber();
        readChars(1);
        const std::int32_t green = readNumber();
        readChars(1);
        const std::int32_t red = readNumber();
        turtle_.setColor(blue, green, red, surface_);
    }

    ByteSource& source_;
    Turtle& turtle_;
    DrawingSurface& surface_;
    Window bytes_{nullptr, nullptr};
    std::uint8_t current_ = 0;
};

}  // namespace

void interpret(ByteSource& source, Turtle& turtle, DrawingSurface& surface) {
    Pass(source, turtle, surface).run();
}

void runScript(const std::string& name, Turtle& turtle, DrawingSurface& surface) {
    CharReader reader(name, CharReader::Links::Refuse);
    interpret(reader, turtle, surface);
    reader.close();
}

}  // namespace zelva
