#include "runner/runner.h"

#include "runner/char_reader.h"
#include "runner/char_writer.h"
#include "runner/interpreter.h"
#include "runner/script_cleaner.h"

namespace zelva {

void Runner::run(const std::string& scriptName, DrawingSurface& surface, RunProgress* progress,
                 const CleaningPass& clean) {
    turtle_.reset();
    UniqueFd cleaned;
    {
        CharReader script(scriptName);
        script.reportTo(progress, RunPass::Cleaning);
        cleaned = cleanIntoWorkingCopy(script, clean);
        script.close();
    }
    interpretWorkingCopy(std::move(cleaned), surface, progress);
}

void Runner::run(ByteSource& script, DrawingSurface& surface, RunProgress* progress,
                 const CleaningPass& clean) {
    turtle_.reset();
    interpretWorkingCopy(cleanIntoWorkingCopy(script, clean), surface, progress);
}

UniqueFd Runner::cleanIntoWorkingCopy(ByteSource& script, const CleaningPass& clean) {
    CharWriter workingCopy(kWorkingCopyName);
    if (clean) {
        clean(script, workingCopy);
    } else {
        cleanScript(script, workingCopy);
    }
    return workingCopy.closeForReading();
}

void Runner::interpretWorkingCopy(UniqueFd cleaned, DrawingSurface& surface,
                                  RunProgress* progress) {
    // Read back the very file just put in place, never by its name: another run in this folder
    // may have put its own copy there since, and whatever is planted there is not ours either.
    CharReader workingCopy(std::move(cleaned), kWorkingCopyName);
    workingCopy.reportTo(progress, RunPass::Interpreting);
    interpret(workingCopy, turtle_, surface);
    workingCopy.close();
}

}  // namespace zelva
