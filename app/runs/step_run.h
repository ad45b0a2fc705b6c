// StepRun: a script run one command at a time. Made as a run begins: the script is cleaned into
// the working copy as a run cleans it (the folder is left as after a run), and the working copy
// is then interpreted a command per next(), on a turtle of its own that starts fresh, drawing on
// the surface given and saying what each command did (Explainer): exactly the bytes a run would
// interpret, placed in the script by reading it once more alongside. The surface keeps its pen,
// as in a run. Holds the script and the working copy open until destroyed.
// Reading either may take long (a script of gigabytes between two commands): a RunProgress
// (reportTo) follows every buffer and may end the making or a step with RunCancelled. Throws
// IoError as a run does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/diagnostics/explainer.h"
#include "runner/diagnostics/noted_script.h"
#include "runner/files/char_reader.h"
#include "runner/files/script_reread.h"
#include "runner/language/turtle.h"

namespace zelva {

class RunProgress;

class StepRun {
public:
    // Cleans `scriptName` into the working copy, `progress` (when given) following it.
    StepRun(const std::string& scriptName, RunProgress* progress);

    // From now on, `progress` follows the reading of the next steps.
    void reportTo(RunProgress* progress);

    // False, at the end of the script, when there is no command left.
    bool next(ExplainedCommand& out, DrawingSurface& surface);
    // After the last command: the warnings about the whole run.
    std::vector<Warning> finish(DrawingSurface& surface) { return explainer_.finish(surface); }

    // How many commands have run.
    std::uint64_t commandsRun() const { return commandsRun_; }
    // Whether the script is still as it was cleaned, so that the places are its own: what the
    // system says of it, and the bytes read again so far (reading on a little to compare them:
    // see ScriptReread::sameAsRun()). False too when that reading fails.
    bool unchanged();

private:
    NotedScript script_;
    CharReader workingCopy_;
    ScriptReread scriptAgain_;
    Turtle turtle_;
    Explainer explainer_;
    std::uint64_t commandsRun_ = 0;
};

}  // namespace zelva
