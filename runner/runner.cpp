#include "runner.h"

#include "char_reader.h"
#include "char_writer.h"
#include "script_cleaner.h"

namespace zelva {

void Runner::run(const ScriptChooser& chooseScript, DrawingSurface& surface) {
    turtle_.reset();
    if (auto chosen = chooseScript(scriptName_)) scriptName_ = std::move(*chosen);
    workingCopyName_ = kWorkingCopyName;
    {
        CharReader script(scriptName_);
        CharWriter workingCopy(workingCopyName_);
        cleanScript(script, workingCopy);
        script.close();
        workingCopy.close();
    }
    interpreter_.runScript(workingCopyName_, turtle_, surface);
}

}  // namespace zelva
