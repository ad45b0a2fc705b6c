#include "runner/runner.h"

#include "runner/char_reader.h"
#include "runner/char_writer.h"
#include "runner/interpreter.h"
#include "runner/script_cleaner.h"

namespace zelva {

void Runner::run(const ScriptChooser& chooseScript, DrawingSurface& surface) {
    turtle_.reset();
    if (auto chosen = chooseScript(scriptName_)) scriptName_ = std::move(*chosen);
    {
        CharReader script(scriptName_);
        CharWriter workingCopy(kWorkingCopyName);
        cleanScript(script, workingCopy);
        script.close();
        workingCopy.close();
    }
    runScript(kWorkingCopyName, turtle_, surface);
}

}  // namespace zelva
