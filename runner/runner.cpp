#include "runner/runner.h"

#include "runner/char_reader.h"
#include "runner/char_writer.h"
#include "runner/interpreter.h"
#include "runner/script_cleaner.h"

namespace zelva {

void Runner::run(const ScriptChooser& chooseScript, DrawingSurface& surface,
                 RunProgress* progress) {
    turtle_.reset();
    if (auto chosen = chooseScript(scriptName_)) scriptName_ = std::move(*chosen);
    {
        CharReader script(scriptName_);
        script.reportTo(progress, RunPass::Cleaning);
        CharWriter workingCopy(kWorkingCopyName);
        cleanScript(script, workingCopy);
        script.close();
        workingCopy.close();
    }
    // Never through a link: the working copy is ours, whatever somebody put under its name.
    CharReader workingCopy(kWorkingCopyName, CharReader::Links::Refuse);
    workingCopy.reportTo(progress, RunPass::Interpreting);
    interpret(workingCopy, turtle_, surface);
    workingCopy.close();
}

}  // namespace zelva
