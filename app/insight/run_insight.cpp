/*
 * Builds what the window knows of a run, in up to two rounds. gatherInsight first places the
 * warnings the run found and hands them over; when more is wanted, it explains the working copy
 * again, command by command, into an InsightCollector and hands over a second insight. A stop
 * request leaves by exception, from between two buffers or two commands. The script is compared
 * before the first round and again after the second, so that a change gives a reason instead of
 * places that no longer fit.
 */
#include "app/insight/run_insight.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>

#include "runner/diagnostics/warning_kinds.h"
#include "runner/diagnostics/warning_lines.h"
#include "runner/drawing/drawing_surface.h"
#include "runner/files/char_reader.h"
#include "runner/files/run_progress.h"
#include "runner/language/turtle.h"

namespace zelva {

namespace {

// Ends the pass between two buffers of a file once asked to.
class StopWhenAsked : public RunProgress {
public:
    explicit StopWhenAsked(const std::atomic<bool>& stop) : stop_(stop) {}
    void advanced(RunPass, std::uint64_t, std::uint64_t) override { check(); }
    // Relaxed is enough: the flag carries no other data with it, and a load that misses it is made
    // good by the next check.
    void check() const {
        if (stop_.load(std::memory_order_relaxed)) throw RunCancelled();
    }

private:
    const std::atomic<bool>& stop_;
};

}  // namespace

std::shared_ptr<RunInsight> missingInsight(RunInsight::Missing why, QString failure) {
    auto insight = std::make_shared<RunInsight>();
    insight->missing = why;
    insight->failure = std::move(failure);
    return insight;
}

QString missingText(const RunInsight& insight) {
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools; the lookup happens here
    // at run time, so both must name the same context.
    const auto translated = [](const char* text) {
        return QCoreApplication::translate("RunInsight", text);
    };
    switch (insight.missing) {
        case RunInsight::Missing::Nothing: return {};
        case RunInsight::Missing::RunFailed:
            return translated(QT_TRANSLATE_NOOP("RunInsight", "No explanation: the run failed: %1"))
                .arg(insight.failure);
        case RunInsight::Missing::RunStopped:
            return translated(
                QT_TRANSLATE_NOOP("RunInsight", "No explanation: the run was stopped."));
        case RunInsight::Missing::ScriptChanged:
            return translated(QT_TRANSLATE_NOOP(
                "RunInsight", "No explanation: the script has changed since the run."));
        case RunInsight::Missing::Unreadable:
            return translated(
                       QT_TRANSLATE_NOOP("RunInsight",
                                         "No explanation: the script could not be read again: %1"))
                .arg(insight.failure);
    }
    return {};
}

InsightCollector::InsightCollector(QSize pictureSize) : insight_(std::make_shared<RunInsight>()) {
    insight_->lines = std::make_unique<LineIndex>(pictureSize);
}

// The caps limit what is stored, not what is counted: command 20,001 still raises commandCount and
// goes to the line index, but is not listed.
void InsightCollector::add(const ExplainedCommand& command) {
    ++insight_->commandCount;
    for (const Warning& warning : command.warnings) keep(warning);
    if (insight_->listed.size() < RunInsight::kMostListed) insight_->listed.push_back(command);
    insight_->lines->add(command);
}

// A warning about the whole run goes into runWarnings even when the 100 kept ones are already
// full, so it is not lost behind a long run of slips.
void InsightCollector::addAfterLast(const Warning& warning) {
    if (kindRow(warning.kind).wholeRun) insight_->runWarnings.push_back(warning);
    keep(warning);
}

// Sorts the kept warnings, which are the first ones found, and leaves equals in the order found.
// The insight is moved out and the collector left with null, so nothing may be added and finish()
// not called again afterwards.
std::shared_ptr<RunInsight> InsightCollector::finish() {
    std::stable_sort(insight_->warnings.begin(), insight_->warnings.end(), shownBefore);
    return std::exchange(insight_, nullptr);
}

std::shared_ptr<RunInsight> InsightCollector::finish(const std::vector<Warning>& afterLast) {
    for (const Warning& warning : afterLast) addAfterLast(warning);
    return finish();
}

void InsightCollector::keep(const Warning& warning) {
    ++insight_->warningCount;
    if (insight_->warnings.size() < RunInsight::kMostWarningsKept)
        insight_->warnings.push_back(warning);
}

void gatherInsight(WarningRun& kept, InsightScope scope, QSize pictureSize,
                   const std::atomic<bool>& stop,
                   const std::function<void(std::shared_ptr<RunInsight>)>& ready) {
    NotedScript& script = kept.script();
    const auto changed = [&] { ready(missingInsight(RunInsight::Missing::ScriptChanged)); };
    if (!script.unchanged()) return changed();
    StopWhenAsked progress(stop);

    auto warned = std::make_shared<RunInsight>();
    // Placing reads the script under the same stop flag; false means that it no longer matches the
    // run.
    if (!kept.place(&progress)) return changed();
    warned->warningCount = kept.warningCount();
    warned->warnings = kept.warnings();
    std::stable_sort(warned->warnings.begin(), warned->warnings.end(), shownBefore);
    for (const Warning& warning : warned->warnings) {
        if (kindRow(warning.kind).wholeRun) warned->runWarnings.push_back(warning);
    }
    warned->complete = scope == InsightScope::WarningsOnly;
    // From here on the receiver shares this object, perhaps in another thread, so it is not
    // touched again; the second round fills an insight of its own, which repeats the warnings.
    ready(warned);
    if (warned->complete) return;

    // What the run interpreted, command by command, placed in the script as the run read it.
    CharReader workingCopy = script.readWorkingCopyAgain();
    workingCopy.reportTo(&progress, RunPass::Interpreting);
    ScriptReread scriptAgain = script.readAgain();
    scriptAgain.reportTo(&progress, RunPass::Cleaning);
    Turtle turtle;
    Explainer explainer(workingCopy, turtle, scriptAgain, script.notes());
    NullSurface nowhere;  // the picture is the run's: this pass draws nowhere
    InsightCollector collector(pictureSize);
    // A long run of slips between two commands is counted as it is found, not held for the
    // command after it.
    explainer.handOverEarly(
        [&collector](const Warning& warning) { collector.addAfterLast(warning); },
        Explainer::kMostWaitingNotes);
    ExplainedCommand command;
    while (explainer.next(command, nowhere)) {
        // Many commands can come out of one buffer, and each may draw a line into the index, so
        // the buffer reports alone would notice a stop late.
        progress.check();
        collector.add(command);
    }
    // Slips after the last command have no command to travel with; they must reach the collector
    // before its finish() sorts and gives up the insight.
    explainer.finish(nowhere,
                     [&collector](const Warning& warning) { collector.addAfterLast(warning); });
    std::shared_ptr<RunInsight> everything = collector.finish();
    // Asked while the reader is still open; the answer is used only after both are closed.
    const bool sameAsRun = scriptAgain.sameAsRun();
    workingCopy.close();
    scriptAgain.close();
    // Changed while it was read: the places may belong to other bytes.
    if (!sameAsRun || !script.unchanged()) return changed();
    ready(std::move(everything));
}

}  // namespace zelva
