// Runner: the run of "Spustit" without the window. It owns everything a run keeps for the
// life of the program: the turtle and the script's name. The working copy is always
// kWorkingCopyName in the current folder.
// One run: reset the turtle, ask for the script (keeping the last name on cancel), open it,
// create the working copy, clean, close both, interpret the working copy. A failure throws
// IoError and ends the run where it happens; files the run opened are closed either way.
// A RunProgress, when given, follows both passes and may end the run with RunCancelled.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runner/run_progress.h"
#include "runner/turtle.h"

namespace zelva {

class DrawingSurface;

inline constexpr char kWorkingCopyName[] = "specialneupravenysoubor13579.txt";

class Runner {
public:
    // Asked for the script with the last confirmed name (empty the first time); returns the
    // confirmed name, or nothing when the choice was cancelled.
    using ScriptChooser = std::function<std::optional<std::string>(const std::string& lastName)>;

    void run(const ScriptChooser& chooseScript, DrawingSurface& surface,
             RunProgress* progress = nullptr);

    const TurtleState& turtle() const { return turtle_.state(); }
    const std::string& scriptName() const { return scriptName_; }

private:
    Turtle turtle_;
    std::string scriptName_;
};

}  // namespace zelva
