/*
 * Collects a script's warnings and, on request, its command listing and line index. When warnings
 * alone are wanted and the run's own findings are complete, those are placed and taken over;
 * otherwise an Explainer reads the script again through a CharReader. Both ways are handed a
 * StopWhenAsked, whose exception leaves the caller without a partial result.
 */
#include "app/run_insight.h"

#include "runner/char_reader.h"
#include "runner/drawing_surface.h"
#include "runner/run_progress.h"

namespace zelva {

namespace {

// Ends the pass between two buffers of the script once asked to.
class StopWhenAsked : public RunProgress {
public:
    explicit StopWhenAsked(const std::atomic<bool>& stop) : stop_(stop) {}
    void advanced(RunPass, std::uint64_t, std::uint64_t) override {
        // Relaxed order is enough: the flag is a bare request, and no other data is read on the
        // strength of it.
        if (stop_.load(std::memory_order_relaxed)) throw RunCancelled();
    }

private:
    const std::atomic<bool>& stop_;
};

void keep(RunInsight& insight, const Warning& warning) {
    // Counted before the limit is checked, so 250 warnings give a count of 250 with the first 100
    // kept.
    ++insight.warningCount;
    if (insight.warnings.size() < RunInsight::kMostWarningsKept)
        insight.warnings.push_back(warning);
}

}  // namespace

RunInsight gatherInsight(const std::string& script, InsightScope scope, QSize pictureSize,
                         const std::atomic<bool>& stop, WarningRun* found) {
    RunInsight insight;
    const bool everything = scope == InsightScope::Everything;
    // With `found` missing or incomplete, the warnings are gathered by the pass over the script
    // below instead.
    if (!everything && found && found->complete()) {
        StopWhenAsked progress(stop);
        found->place(&progress);
        insight.warningCount = found->warningCount();
        insight.warnings = found->warnings();
        for (const Warning& warning : insight.warnings) {
            if (warning.kind == WarningKind::NothingDrawn ||
                warning.kind == WarningKind::LinesOutside)
                insight.runWarnings.push_back(warning);
        }
        return insight;
    }
    if (everything) insight.lines = std::make_unique<LineIndex>(pictureSize);
    StopWhenAsked progress(stop);
    CharReader reader(script);
    reader.reportTo(&progress, RunPass::Cleaning);
    Explainer explainer(reader);
    NullSurface nowhere;  // the picture is the run's: this pass draws nowhere
    ExplainedCommand command;
    if (everything) {
        while (explainer.next(command, nowhere)) {
            ++insight.commandCount;
            for (const Warning& warning : command.warnings) keep(insight, warning);
            if (insight.listed.size() < RunInsight::kMostListed) insight.listed.push_back(command);
            if (insight.lines) insight.lines->add(command);
        }
    } else {
        // Describes only the commands that have warnings, which is most of the saving.
        while (explainer.nextWithWarnings(command, nowhere)) {
            for (const Warning& warning : command.warnings) keep(insight, warning);
        }
    }
    // Only after the last command, so that these warnings come last. With 100 kept already they
    // are still counted and stay in runWarnings, but no longer enter `warnings`.
    insight.runWarnings = explainer.finish(nowhere);
    for (const Warning& warning : insight.runWarnings) keep(insight, warning);
    reader.close();
    return insight;
}

std::string warningLine(const std::string& fileName, const Warning& warning) {
    return fileName + ':' + std::to_string(warning.place.line) + ':' +
           std::to_string(warning.place.column) + ": warning: " + warning.text;
}

}  // namespace zelva
