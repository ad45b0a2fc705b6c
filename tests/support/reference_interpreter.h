// The command interpreter as its rules read, one readChar at a time over bytes in memory, with
// none of the real one's shortcuts (no buffers, no skipping ahead to the next trigger, no
// reading ahead) and nothing of runner/language/command_rules.h. The interpreter's tests and the
// script fuzzer check the interpreter against it: for any working copy both must make the same
// calls and leave the same turtle.
#pragma once

#include <string>

namespace zelva {

class DrawingSurface;
class Turtle;

void interpretByTheRules(const std::string& workingCopy, Turtle& turtle, DrawingSurface& surface);

}  // namespace zelva
