// RunInsight: what the window knows of its last run beyond the picture: the run's warnings, the
// listing of its commands and which command drew each line seen. The warnings alone (an
// unattended run's) come from the run itself, which finds them at almost no cost (WarningRun),
// placed after it; the listing and the lines, by explaining the script once more after the run
// (gatherInsight), never during it, so that a run at full speed pays nothing for them. Bounded on
// huge scripts: all commands and warnings are counted, but only the first kMostListed commands are
// listed and the first kMostWarningsKept warnings kept, and the LineIndex keeps no more records
// than the picture has pixels.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QSize>

#include "app/line_index.h"
#include "runner/explainer.h"
#include "runner/warning_run.h"

namespace zelva {

// What to gather: all of it for a window someone looks at, the warnings alone for an
// unattended run (--run-once), where nobody opens the listing or hovers over a line.
enum class InsightScope { Everything, WarningsOnly };

struct RunInsight {
    static constexpr std::size_t kMostListed = 20000;
    static constexpr std::size_t kMostWarningsKept = 100;

    // Everything only: the commands are not counted for the warnings alone.
    std::uint64_t commandCount = 0;
    std::uint64_t warningCount = 0;
    // The first warnings, in the order they came, those about the whole run last.
    std::vector<Warning> warnings;
    std::vector<ExplainedCommand> listed;
    // About the whole run (nothing drawn, lines outside the picture).
    std::vector<Warning> runWarnings;
    // Everything only.
    std::unique_ptr<LineIndex> lines;
};

// For WarningsOnly, the warnings `found` by the run, placed; for Everything, explains `script`
// from its start with a fresh turtle, drawing nowhere, with a LineIndex of the picture's size.
// Throws IoError as a run would, and RunCancelled soon after `stop` is set.
RunInsight gatherInsight(const std::string& script, InsightScope scope, QSize pictureSize,
                         const std::atomic<bool>& stop, WarningRun* found = nullptr);

// A warning as compilers print them and editors read them: "FILE:LINE:COL: warning: TEXT".
std::string warningLine(const std::string& fileName, const Warning& warning);

}  // namespace zelva
