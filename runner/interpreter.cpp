#include "runner/interpreter.h"

#include <array>
#include <cstddef>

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

// Tells the reader how far the pass got in the bytes it handed out, and takes the next ones
// (none at the end). Kept out of line: it runs once per buffer.
[[gnu::noinline]] Window advance(CharReader& reader, const std::uint8_t* reached) {
    reader.consume(static_cast<std::size_t>(reached - reader.available().data()));
    const auto bytes = reader.available();
    return {bytes.data(), bytes.data() + bytes.size()};
}

// One pass over the working copy. Everything the procedures touch for every byte (the reading
// position, the last byte, the last number) lives here, in local variables that the compiler
// keeps in registers, instead of behind the reader and the interpreter: a byte stored through
// a pointer may alias anything, so the compiler would otherwise reload them all after each one.
class Pass {
public:
    Pass(CharReader& reader, Turtle& turtle, DrawingSurface& surface, std::int32_t number)
        : reader_(reader), turtle_(turtle), surface_(surface), number_(number) {
        const auto bytes = reader.available();
        bytes_ = {bytes.data(), bytes.data() + bytes.size()};
    }

    // The main loop: returns the last byte read and the last number.
    void run() {
        currentChar_ = readChar();  // the first byte is never dispatched
        if (atEnd()) {
            currentChar_ = kEndCode;  // the one read of the loop, which finds the end
            return;
        }
        do {
            // Reading a byte and passing it over, for all the bytes before the next trigger
            // that are at hand, at one go.
            const std::uint8_t* p = bytes_.next;
            while (p < bytes_.limit && !kTriggers[*p]) ++p;
            if (p == bytes_.limit) {
                currentChar_ = p[-1];
                bytes_.next = p;
                continue;
            }
            bytes_.next = p + 1;
            currentChar_ = *p;
            switch (currentChar_) {
                case 'c': setColour(); break;
                case 'd': move(); break;
                case 'h': turnRight(); break;
                case 'l': turnLeft(); break;
                case 'n': setPen(); break;
                default: break;
            }
        } while (!atEnd());
    }

    // Hands the reader back the position reached.
    void finish() { advance(reader_, bytes_.next); }

    std::uint8_t currentChar() const { return currentChar_; }
    std::int32_t number() const { return number_; }

private:
    std::uint8_t readChar() {
        if (bytes_.next < bytes_.limit) [[likely]]
            return *bytes_.next++;
        bytes_ = advance(reader_, bytes_.next);
        return bytes_.next < bytes_.limit ? *bytes_.next++ : kEndCode;
    }

    bool atEnd() {
        if (bytes_.next < bytes_.limit) [[likely]]
            return false;
        bytes_ = advance(reader_, bytes_.next);
        return bytes_.next == bytes_.limit;
    }

    void readChars(int count) {
        for (int i = 0; i < count; ++i) currentChar_ = readChar();
    }

    // Digits and minus signs, wrapping in 32 bits, negative when any "-" was among them.
    void readNumber() {
        std::uint32_t value = 0;
        bool negative = false;
        for (;;) {
            if (currentChar_ == '-') {
                negative = true;
            } else if (static_cast<unsigned>(currentChar_ - '0') <= 9u) {
                value = value * 10u + static_cast<std::uint32_t>(currentChar_ - '0');
            } else {
                break;
            }
            currentChar_ = readChar();
        }
        number_ = static_cast<std::int32_t>(negative ? 0u - value : value);
    }

    void move() {
        readChars(2);
        readNumber();
        turtle_.move(number_, surface_);
    }

    void setPen() {
        readChars(2);
        readNumber();
        turtle_.setPen(number_, surface_);
    }

    void turnRight() {
        readChars(1);
        if (currentChar_ == 'o') return;
        readChars(2);
        readNumber();
        turtle_.turnRight(number_);
    }

    void turnLeft() {
        readChars(5);
        readNumber();
        turtle_.turnLeft(number_);
    }

    void setColour() {
        readChars(5);
        readNumber();
        const std::int32_t blue = number_;
        readChars(1);
        readNumber();
        const std::int32_t green = number_;
        readChars(1);
        readNumber();
        turtle_.setColor(blue, green, number_, surface_);
    }

    CharReader& reader_;
    Turtle& turtle_;
    DrawingSurface& surface_;
    Window bytes_;
    std::uint8_t currentChar_ = 0;
    std::int32_t number_;
};

}  // namespace

void Interpreter::runScript(const std::string& name, Turtle& turtle, DrawingSurface& surface) {
    CharReader reader(name, CharReader::Links::Refuse);
    interpret(reader, turtle, surface);
    reader.close();
}

void Interpreter::interpret(CharReader& reader, Turtle& turtle, DrawingSurface& surface) {
    Pass pass(reader, turtle, surface, number_);
    struct Keep {
        Interpreter& self;
        Pass& pass;
        // Also when a command fails half-way: the state is the interpreter's, not the pass's.
        ~Keep() {
            self.currentChar_ = pass.currentChar();
            self.number_ = pass.number();
        }
    } keep{*this, pass};
    pass.run();
    pass.finish();
}

}  // namespace zelva
