/*
 * Default run steps: the opening hooks ignore their reader, the passes forward their arguments
 * unchanged.
 */
#include "runner/run_passes.h"

#include "runner/interpreter.h"
#include "runner/script_cleaner.h"

namespace zelva {

void RunPasses::scriptOpened(const CharReader&) {}

void RunPasses::workingCopyOpened(const CharReader&) {}

void RunPasses::clean(ByteSource& script, CharWriter& workingCopy) {
    cleanScript(script, workingCopy);
}

void RunPasses::interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface) {
    // The zelva:: keeps the call from resolving to this member.
    zelva::interpret(workingCopy, turtle, surface);
}

}  // namespace zelva
