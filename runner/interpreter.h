// The command interpreter: reads the working copy a byte at a time and turns the five trigger
// letters into turtle operations, wherever they stand, also inside words:
//   c barva (colour, three numbers)  d jdi (move)  h zahniP (turn right, "ho" is no turn)
//   l zahniL (turn left)  n pero (pen)
// Each procedure consumes a fixed number of bytes after its trigger, then reads its numbers;
// what it consumed is never dispatched. The first byte of the file is never dispatched.
// The interpreter's own state (the last byte and the last number) lives as long as it does.
#pragma once

#include <cstdint>
#include <string>

namespace zelva {

class CharReader;
class DrawingSurface;
class Turtle;

class Interpreter {
public:
    // Opens the working copy `name` for reading (never through a link), interprets it and
    // closes it. Throws EInOutError; the file is closed on every path.
    void runScript(const std::string& name, Turtle& turtle, DrawingSurface& surface);

    // The same pass over a reader that is already open, for callers that bring their own file.
    void interpret(CharReader& reader, Turtle& turtle, DrawingSurface& surface);

    std::uint8_t currentChar() const { return currentChar_; }
    std::int32_t number() const { return number_; }

private:
    // The command procedures (jdi, pero, zahniP, zahniL, barva) and the number reader belong
    // to the pass itself, in interpreter.cpp.
    std::uint8_t currentChar_ = 0;
    std::int32_t number_ = 0;
};

}  // namespace zelva
