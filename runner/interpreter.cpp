#include "interpreter.h"

#include <array>

#include "char_reader.h"
#include "turtle.h"

namespace zelva {

namespace {

constexpr std::array<bool, 256> kTriggers = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'c', 'd', 'h', 'l', 'n'}) table[c] = true;
    return table;
}();

}  // namespace

void Interpreter::runScript(const std::string& name, Turtle& turtle, DrawingSurface& surface) {
    CharReader reader(name, CharReader::Links::Refuse);
    interpret(reader, turtle, surface);
    reader.close();
}

void Interpreter::interpret(CharReader& reader, Turtle& turtle, DrawingSurface& surface) {
    reader_ = &reader;
    turtle_ = &turtle;
    surface_ = &surface;
    struct Detach {
        Interpreter* self;
        ~Detach() { self->reader_ = nullptr, self->turtle_ = nullptr, self->surface_ = nullptr; }
    } detach{this};

    currentChar_ = reader.readChar();  // the first byte is never dispatched
    // Reading a byte, dispatching it and stopping at atEnd(), with the bytes that are no
    // trigger passed over a buffer at a time.
    for (auto bytes = reader.available(); !bytes.empty(); bytes = reader.available()) {
        std::size_t i = 0;
        while (i < bytes.size() && !kTriggers[bytes[i]]) ++i;
        if (i == bytes.size()) {
            currentChar_ = bytes.back();
            reader.consume(i);
            continue;
        }
        currentChar_ = bytes[i];
        reader.consume(i + 1);
        switch (currentChar_) {
            case 'c': barva(); break;
            case 'd': jdi(); break;
            case 'h': zahniP(); break;
            case 'l': zahniL(); break;
            case 'n': pero(); break;
            default: break;
        }
    }
}

void Interpreter::readChars(int count) {
    for (int i = 0; i < count; ++i) currentChar_ = reader_->readChar();
}

void Interpreter::readNumber() {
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
        currentChar_ = reader_->readChar();
    }
    number_ = static_cast<std::int32_t>(negative ? 0u - value : value);
}

void Interpreter::jdi() {
    readChars(2);
    readNumber();
    turtle_->move(number_, *surface_);
}

void Interpreter::pero() {
    readChars(2);
    readNumber();
    turtle_->setPen(number_, *surface_);
}

void Interpreter::zahniP() {
    readChars(1);
    if (currentChar_ == 'o') return;
    readChars(2);
    readNumber();
    turtle_->turnRight(number_);
}

void Interpreter::zahniL() {
    readChars(5);
    readNumber();
    turtle_->turnLeft(number_);
}

void Interpreter::barva() {
    readChars(5);
    readNumber();
    const std::int32_t first = number_;
    readChars(1);
    readNumber();
    const std::int32_t second = number_;
    readChars(1);
    readNumber();
    turtle_->setColor(first, second, number_, *surface_);
}

}  // namespace zelva
