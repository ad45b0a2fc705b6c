#include "app/runs/step_run.h"

#include "runner/files/char_writer.h"
#include "runner/files/io_error.h"
#include "runner/run/runner.h"

namespace zelva {

namespace {

// The run's first steps: the script cleaned into the working copy, which is handed back for
// reading, the very file put in place (see Runner).
UniqueFd cleaned(const std::string& scriptName, RunProgress* progress, NotedScript& noted) {
    CharReader script(scriptName);
    script.reportTo(progress, RunPass::Cleaning);
    noted.opened(script);
    CharWriter workingCopy(kWorkingCopyName);
    noted.clean(script, workingCopy);
    script.close();
    return workingCopy.closeForReading();
}

}  // namespace

StepRun::StepRun(const std::string& scriptName, RunProgress* progress)
    : workingCopy_(cleaned(scriptName, progress, script_), kWorkingCopyName),
      scriptAgain_(script_.readAgain()),
      explainer_(workingCopy_, turtle_, scriptAgain_, script_.notes()) {
    reportTo(progress);
}

void StepRun::reportTo(RunProgress* progress) {
    workingCopy_.reportTo(progress, RunPass::Interpreting);
    scriptAgain_.reportTo(progress, RunPass::Cleaning);
}

bool StepRun::unchanged() {
    try {
        return scriptAgain_.sameAsRun() && script_.unchanged();
    } catch (const IoError&) {
        return false;  // the places cannot be vouched for
    }
}

bool StepRun::next(ExplainedCommand& out, DrawingSurface& surface) {
    if (!explainer_.next(out, surface)) return false;
    ++commandsRun_;
    return true;
}

}  // namespace zelva
