// WarningRun: the passes of a run that warns, at almost no cost to the run. The cleaning pass
// notes what the working copy loses (script_notes.h); the interpreter reads the working copy
// with a listener that finds the warnings (WarningFinder) from what it reads and draws, while
// the commands that could not deserve one go by at full speed; after the run, place() reads the
// script once more, only as far as the last warning kept, for their lines and columns.
// For a script the run opens by name: standard input cannot be read again (the Explainer
// warns on it as it reads it). The passes' IoErrors pass through, and place() throws its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runner/diagnostics/noted_script.h"
#include "runner/diagnostics/warnings.h"
#include "runner/run/run_passes.h"

namespace zelva {

class RunProgress;

class WarningRun : public RunPasses {
public:
    // Keeps the first `mostKept` warnings; all are counted. See NotedScript for `mostNotes`.
    explicit WarningRun(std::size_t mostKept, std::size_t mostNotes = NotedScript::kMostNotes);

    void scriptOpened(const CharReader& script) override;
    void clean(ByteSource& script, CharWriter& workingCopy) override;
    void workingCopyOpened(const CharReader& workingCopy) override;
    void interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface) override;

    // Once the working copy was interpreted to its end: how many warnings the run had, and the
    // first of them, in the order of their places, those about the whole run last.
    bool complete() const { return complete_; }
    std::uint64_t warningCount() const { return count_; }
    const std::vector<Warning>& warnings() const { return kept_; }

    // Reads the script again to place the warnings kept, their columns counted in `unit` (a
    // RunProgress, when given, follows it as a cleaning pass and may stop it), through the
    // run's own open file (NotedScript). False when the script changed since the run read it:
    // its size or time of change, or the bytes read again (ScriptReread::sameAsRun()); the
    // places are then those of the script as it is now. Throws IoError when the script cannot
    // be read again: the warnings stay in the order of their places, unplaced.
    bool place(RunProgress* progress = nullptr, ColumnUnit unit = ColumnUnit::Display);

    // From the next run on, the run's working copy is kept too (NotedScript::keepWorkingCopy),
    // for a front end that explains after the run exactly what the run interpreted.
    void keepWorkingCopy() { keepsWorkingCopy_ = true; }
    // What the run kept of its script, to read it again.
    NotedScript& script() { return script_; }

private:
    void keep(const Warning& warning);

    std::size_t mostKept_;
    NotedScript script_;
    bool keepsWorkingCopy_ = false;
    bool complete_ = false;
    std::uint64_t count_ = 0;
    std::vector<Warning> kept_;
};

}  // namespace zelva
