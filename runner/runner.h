// Runner: the run of "Spustit" without the window. It owns what a run keeps for the life of
// the program: the turtle. Which script to run is the front end's business (the window keeps
// the last one chosen; zelva-render has its argument). The working copy is always
// kWorkingCopyName in the current folder.
// One run: reset the turtle, open the script (code 102 for an empty name: none was ever
// chosen), create the working copy, clean, close both, interpret the working copy. The working copy
// is held from its creation until it has been interpreted: it is read back through the file put in
// place, so that another run in the same folder can neither replace it meanwhile nor be read
// instead. A failure throws IoError and ends the run where it happens; files the run opened are
// closed either way.
// A RunProgress, when given, follows both passes and may end the run with RunCancelled.
#pragma once

#include <string>

#include "runner/run_progress.h"
#include "runner/turtle.h"

namespace zelva {

class DrawingSurface;

inline constexpr char kWorkingCopyName[] = "specialneupravenysoubor13579.txt";

class Runner {
public:
    void run(const std::string& scriptName, DrawingSurface& surface,
             RunProgress* progress = nullptr);

    const TurtleState& turtle() const { return turtle_.state(); }

private:
    Turtle turtle_;
};

}  // namespace zelva
