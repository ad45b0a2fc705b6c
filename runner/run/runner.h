// Runner: the run of "Spustit" without the window. It owns what a run keeps for the life of
// the program: the turtle. Which script to run is the front end's business (the window keeps
// the last one chosen; zelva-render has its argument, or its standard input). The working copy
// is always kWorkingCopyName in the current folder.
// One run: reset the turtle, open the script (code 102 for an empty name: none was ever
// chosen), create the working copy, clean, close both, interpret the working copy. The working copy
// is held from its creation until it has been interpreted: it is read back through the file put in
// place, so that another run in the same folder can neither replace it meanwhile nor be read
// instead. A failure throws IoError and ends the run where it happens; files the run opened are
// closed either way.
// A RunProgress, when given, follows both passes and may end the run with RunCancelled.
// RunPasses, when given, do the two passes (see run_passes.h): a front end that warns or
// explains does so in the run's own read of the script.
#pragma once

#include <string>

#include "runner/files/run_progress.h"
#include "runner/files/unique_fd.h"
#include "runner/files/working_copy.h"
#include "runner/language/turtle.h"

namespace zelva {

class ByteSource;
class CharWriter;
class DrawingSurface;
class RunPasses;

class Runner {
public:
    void run(const std::string& scriptName, DrawingSurface& surface,
             RunProgress* progress = nullptr, RunPasses* passes = nullptr);
    // The same run over a script already open (standard input, say), read from where it
    // stands; it stays open. Its progress, if any, is the caller's to report.
    void run(ByteSource& script, DrawingSurface& surface, RunProgress* progress = nullptr,
             RunPasses* passes = nullptr);

    const TurtleState& turtle() const { return turtle_.state(); }

private:
    // Creates the working copy, cleans `script` into it and hands it back for reading.
    static UniqueFd cleanIntoWorkingCopy(ByteSource& script, RunPasses& passes);
    void interpretWorkingCopy(UniqueFd cleaned, DrawingSurface& surface, RunProgress* progress,
                              RunPasses& passes);

    Turtle turtle_;
};

}  // namespace zelva
