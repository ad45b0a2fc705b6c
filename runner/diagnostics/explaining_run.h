// ExplainingRun: the passes of a run that explains each of its commands as it runs it. The
// cleaning pass notes what the working copy loses (NotedScript); the interpreter is an
// Explainer over the working copy, which runs each command on the run's own turtle and surface
// and finds its place by reading the script once more alongside. One interpretation draws the
// picture and explains it, so the listing costs the run only its own description.
// For a script the run opens by name; standard input cannot be read again (the Explainer reads
// it as it cleans it). Whatever `explained` or `warned` throw ends the run there.
#pragma once

#include <functional>

#include "runner/diagnostics/explainer.h"
#include "runner/diagnostics/noted_script.h"
#include "runner/run/run_passes.h"

namespace zelva {

class ExplainingRun : public RunPasses {
public:
    // Each command, as it runs, to `explained`; then each warning about the whole run (and the
    // script after its last command) to `warned`; their columns counted in `unit`.
    ExplainingRun(std::function<void(const ExplainedCommand&)> explained,
                  std::function<void(const Warning&)> warned,
                  ColumnUnit unit = ColumnUnit::Display);

    void scriptOpened(const CharReader& script) override;
    void clean(ByteSource& script, CharWriter& workingCopy) override;
    void interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface) override;

    // After the run: whether the script was the same throughout, so the places are its own:
    // what the system says of it, and the bytes the explainer read again.
    bool unchanged() const { return sameAsRead_ && script_.unchanged(); }

private:
    std::function<void(const ExplainedCommand&)> explained_;
    std::function<void(const Warning&)> warned_;
    ColumnUnit unit_;
    NotedScript script_;
    bool sameAsRead_ = true;
};

}  // namespace zelva
