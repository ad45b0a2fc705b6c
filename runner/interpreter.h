// The command interpreter: reads the working copy a byte at a time and turns the five trigger
// letters into turtle operations, wherever they stand, also inside words. The letters come
// from the Czech command words of the script language:
//   letter  command    Czech                skips  numbers
//   c       setColour  barva (colour)       4      blue, green, red, one byte apart
//   d       move       jdi (go)             1      distance
//   h       turnRight  zahni P (turn right) 2      angle; "ho" ends the command, no turn
//   l       turnLeft   zahni L (turn left)  4      angle
//   n       setPen     pero (pen)           1      width; 0 or below lifts the pen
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
    // closes it. Throws IoError; the file is closed on every path.
    void runScript(const std::string& name, Turtle& turtle, DrawingSurface& surface);

    // The same pass over a reader that is already open, for callers that bring their own file.
    void interpret(CharReader& reader, Turtle& turtle, DrawingSurface& surface);

    std::uint8_t currentChar() const { return currentChar_; }
    std::int32_t number() const { return number_; }

private:
    // The command procedures (move, setPen, turnRight, turnLeft, setColour) and the number reader
    // belong to the pass itself, in interpreter.cpp.
    std::uint8_t currentChar_ = 0;
    std::int32_t number_ = 0;
};

}  // namespace zelva
