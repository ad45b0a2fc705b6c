#include "runner/run/runner.h"

#include "runner/files/char_reader.h"
#include "runner/files/char_writer.h"
#include "runner/run/run_passes.h"

namespace zelva {

void Runner::run(const std::string& scriptName, DrawingSurface& surface, RunProgress* progress,
                 RunPasses* passes) {
    RunPasses plain;
    RunPasses& chosen = passes ? *passes : plain;
    turtle_.reset();
    UniqueFd cleaned;
    {
        CharReader script(scriptName);
        script.reportTo(progress, RunPass::Cleaning);
        chosen.scriptOpened(script);
        cleaned = cleanIntoWorkingCopy(script, chosen);
        script.close();
    }
    interpretWorkingCopy(std::move(cleaned), surface, progress, chosen);
}

void Runner::run(ByteSource& script, DrawingSurface& surface, RunProgress* progress,
                 RunPasses* passes) {
    RunPasses plain;
    RunPasses& chosen = passes ? *passes : plain;
    turtle_.reset();
    interpretWorkingCopy(cleanIntoWorkingCopy(script, chosen), surface, progress, chosen);
}

UniqueFd Runner::cleanIntoWorkingCopy(ByteSource& script, RunPasses& passes) {
    CharWriter workingCopy(kWorkingCopyName);
    passes.clean(script, workingCopy);
    return workingCopy.closeForReading();
}

void Runner::interpretWorkingCopy(UniqueFd cleaned, DrawingSurface& surface, RunProgress* progress,
                                  RunPasses& passes) {
    // Read back the very file just put in place, never by its name: another run in this folder
    // may have put its own copy there since, and whatever is planted there is not ours either.
    CharReader workingCopy(std::move(cleaned), kWorkingCopyName);
    workingCopy.reportTo(progress, RunPass::Interpreting);
    passes.workingCopyOpened(workingCopy);
    passes.interpret(workingCopy, turtle_, surface);
    workingCopy.close();
}

}  // namespace zelva
