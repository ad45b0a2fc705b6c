/*
 * Runs a script through interpretHeard() with a listener that nobody reads.
 */
#include "runner/language/interpreter.h"

namespace zelva {

void interpret(ByteSource& source, Turtle& turtle, DrawingSurface& surface) {
    QuietListener nobody;
    interpretHeard(source, turtle, surface, nobody);
}

}  // namespace zelva
