/*
 * Default hooks that do nothing, and passes that forward to the free functions.
 */
#include "runner/run/run_passes.h"

#include "runner/cleaning/script_cleaner.h"
#include "runner/language/interpreter.h"

namespace zelva {

void RunPasses::scriptOpened(const CharReader&) {}

void RunPasses::workingCopyOpened(const CharReader&) {}

void RunPasses::clean(ByteSource& script, CharWriter& workingCopy) {
    cleanScript(script, workingCopy);
}

void RunPasses::interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface) {
    // Unqualified, the name would find this member and recurse without end.
    zelva::interpret(workingCopy, turtle, surface);
}

}  // namespace zelva
