#include "app/step_run.h"

#include "runner/char_writer.h"
#include "runner/runner.h"
#include "runner/script_cleaner.h"

namespace zelva {

namespace {

// The working copy as a run leaves it. Returns the script's name, for the member that reads it
// again once the copy is in place.
const std::string& cleaned(const std::string& scriptName) {
    CharReader script(scriptName);
    CharWriter workingCopy(kWorkingCopyName);
    cleanScript(script, workingCopy);
    script.close();
    workingCopy.close();
    return scriptName;
}

}  // namespace

StepRun::StepRun(const std::string& scriptName)
    : script_(cleaned(scriptName)), explainer_(script_) {}

}  // namespace zelva
