#include "runner/runner.h"

#include "runner/char_reader.h"
#include "runner/char_writer.h"
#include "runner/interpreter.h"
#include "runner/script_cleaner.h"

namespace zelva {

void Runner::run(const std::string& scriptName, DrawingSurface& surface, RunProgress* progress) {
    turtle_.reset();
    UniqueFd cleaned;
    {
        CharReader script(scriptName);
        script.reportTo(progress, RunPass::Cleaning);
        CharWriter workingCopy(kWorkingCopyName);
        cleanScript(script, workingCopy);
        script.close();
        cleaned = workingCopy.closeForReading();
    }
    // Read back the very file just put in place, never by its name: another run in this folder
    // may have put its own copy there since, and whatever is planted there is not ours either.
    CharReader workingCopy(std::move(cleaned), kWorkingCopyName);
    workingCopy.reportTo(progress, RunPass::Interpreting);
    interpret(workingCopy, turtle_, surface);
    workingCopy.close();
}

}  // namespace zelva
