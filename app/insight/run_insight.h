// RunInsight: what the window knows of its last run beyond the picture: the run's warnings, the
// listing of its commands and which command drew each line seen, or why there is none of it.
// The warnings come from the run itself, which finds them at almost no cost (WarningRun), placed
// after it; the listing and the lines, for a window someone looks at, by explaining once more
// exactly what the run interpreted: its working copy, held open since, placed in the script the
// run read (gatherInsight), never during the run, so that a run at full speed pays nothing for
// them. Steps explain each command as they run it (InsightCollector). Bounded on huge scripts:
// all commands and warnings are counted, but only the first kMostListed commands are listed and
// the first kMostWarningsKept warnings kept, and the LineIndex keeps no more records than the
// picture has pixels, give or take half.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QSize>
#include <QString>

#include "app/insight/line_index.h"
#include "runner/diagnostics/explainer.h"
#include "runner/diagnostics/warning_run.h"

namespace zelva {

// What to gather: all of it for a window someone looks at, the warnings alone for an
// unattended run (--run-once), where nobody opens the listing or hovers over a line.
enum class InsightScope { Everything, WarningsOnly };

struct RunInsight {
    static constexpr std::size_t kMostListed = 20000;
    static constexpr std::size_t kMostWarningsKept = 100;

    // Why there is nothing to tell of the run, if there is not.
    enum class Missing { Nothing, RunFailed, RunStopped, ScriptChanged, Unreadable };
    Missing missing = Missing::Nothing;
    QString failure;  // RunFailed, Unreadable: what failed, as the window shows it
    std::uint64_t warningCount = 0;
    // The first warnings, in the order they are shown (shownBefore).
    std::vector<Warning> warnings;
    // About the whole run (nothing drawn, lines outside the picture).
    std::vector<Warning> runWarnings;
    // False while more is coming: the commands, still being explained once the warnings are
    // known.
    bool complete = true;
    std::uint64_t commandCount = 0;
    std::vector<ExplainedCommand> listed;
    // Which command drew each line seen; whoever shows the insight may take it.
    std::unique_ptr<LineIndex> lines;
};

// A RunInsight that tells only why there is nothing to tell.
std::shared_ptr<RunInsight> missingInsight(RunInsight::Missing why, QString failure = {});
// The window's words for it: "No explanation: the run was stopped.", ...; empty for Nothing.
QString missingText(const RunInsight& insight);

// Gathers a RunInsight from the commands as they are explained, one add() each.
class InsightCollector {
public:
    // With a LineIndex of `pictureSize`.
    explicit InsightCollector(QSize pictureSize);

    void add(const ExplainedCommand& command);
    // A warning found after the last command, or handed over before the command after it:
    // counted, kept among the first, and among the runWarnings when it is about the whole run
    // (nothing drawn, lines outside). A script with a long run of slips costs no memory for each.
    void addAfterLast(const Warning& warning);
    // After the last command: the insight, complete.
    std::shared_ptr<RunInsight> finish();
    // The same, with the warnings after the last command.
    std::shared_ptr<RunInsight> finish(const std::vector<Warning>& afterLast);

private:
    void keep(const Warning& warning);

    std::shared_ptr<RunInsight> insight_;
};

// Explains the run that `kept` followed (its warnings found, its script and, for Everything,
// its working copy kept open), reading them again from their starts. `ready` gets the warnings
// once placed (for Everything not complete yet: the commands follow), then everything, each a
// RunInsight of its own; when the script or the working copy changed since the run, it gets
// only a RunInsight that says so. Throws IoError when they cannot be read again, and
// RunCancelled soon after `stop` is set: between two commands, two lines indexed, or two
// buffers read, whatever the script holds.
void gatherInsight(WarningRun& kept, InsightScope scope, QSize pictureSize,
                   const std::atomic<bool>& stop,
                   const std::function<void(std::shared_ptr<RunInsight>)>& ready);

}  // namespace zelva
