// StepRun: a script run one command at a time. Made as a run begins: the script is cleaned into
// the working copy as a run does (so the folder is left as after a run), then read again from
// its start, as written, and each next() runs one command (Explainer), drawing on the surface
// given and saying what it did. The turtle starts fresh; the surface keeps its pen, as in a run.
// Holds the script open until destroyed. Throws IoError as a run does.
#pragma once

#include <string>
#include <vector>

#include "runner/char_reader.h"
#include "runner/explainer.h"

namespace zelva {

class StepRun {
public:
    explicit StepRun(const std::string& scriptName);

    // False, at the end of the script, when there is no command left.
    bool next(ExplainedCommand& out, DrawingSurface& surface) {
        return explainer_.next(out, surface);
    }
    // After the last command: the warnings about the whole run.
    std::vector<Warning> finish(DrawingSurface& surface) { return explainer_.finish(surface); }
    const TurtleState& turtle() const { return explainer_.turtle(); }

private:
    CharReader script_;
    Explainer explainer_;
};

}  // namespace zelva
