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
// what it consumed is never dispatched. The first byte of the file is never dispatched. Reads
// past the end give the end code 26 (no digit, no trigger): a command cut short by the end runs
// with what it read. A pass keeps nothing for the next one: each starts from a fresh byte.
#pragma once

#include <string>

namespace zelva {

class ByteSource;
class DrawingSurface;
class Turtle;

// Interprets the bytes `source` hands out, to its end. Lets the source's errors through; the
// turtle keeps the commands that ran before one.
void interpret(ByteSource& source, Turtle& turtle, DrawingSurface& surface);

// Opens the working copy `name` for reading (never through a link), interprets it and closes
// it. Throws IoError; the file is closed on every path.
void runScript(const std::string& name, Turtle& turtle, DrawingSurface& surface);

}  // namespace zelva
