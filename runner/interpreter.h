// The command interpreter: reads the working copy a byte at a time and turns the five trigger
// letters into turtle operations, wherever they stand, also inside words (the commands and
// their rules are in command_rules.h). Each command consumes a fixed number of bytes after its
// trigger, then reads its numbers; what it consumed is never dispatched. The first byte of the
// file is never dispatched. Reads past the end give the end code 26 (no digit, no trigger): a
// command cut short by the end runs with what it read. A run keeps nothing for the next one:
// each starts from a fresh byte.
#pragma once

namespace zelva {

class ByteSource;
class DrawingSurface;
class Turtle;

// Interprets the bytes `source` hands out, to its end. Lets the source's errors through; the
// turtle keeps the commands that ran before one.
void interpret(ByteSource& source, Turtle& turtle, DrawingSurface& surface);

}  // namespace zelva
