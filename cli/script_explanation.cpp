#include "cli/script_explanation.h"

#include "cli/warning_printer.h"
#include "runner/diagnostics/explainer.h"
#include "runner/drawing/drawing_surface.h"

namespace zelva {

namespace {

constexpr std::size_t kListingBuffer = 64 * 1024;

}  // namespace

ExplanationOutput::ExplanationOutput(WarningPrinter& warnings, std::FILE* listing, Listing format)
    : warnings_(warnings), listing_(listing, "listing"), format_(format) {}

void ExplanationOutput::command(const ExplainedCommand& command) {
    for (const Warning& warning : command.warnings) warnings_.print(warning);
    if (!lists()) return;
    lines_.addCommand(command, format_ == Listing::Json);
    writeListing(false);
}

void ExplanationOutput::runWarning(const Warning& warning) {
    warnings_.print(warning);
    if (!lists()) return;
    lines_.addWarning(warning, format_ == Listing::Json);
    writeListing(false);
}

void ExplanationOutput::finish() {
    if (lists()) writeListing(true);
}

void ExplanationOutput::writeListing(bool force) {
    const std::string_view lines = lines_.lines();
    if (lines.size() < kListingBuffer && !force) return;
    listing_.write(lines);
    if (force) listing_.flush();
    lines_.clear();
}

void ScriptExplanation::clean(ByteSource& script, CharWriter& workingCopy) {
    Explainer explainer(script, &workingCopy, unit_);
    NullSurface nowhere;  // the picture is the run's: this pass draws nowhere
    ExplainedCommand command;
    const auto warned = [this](const Warning& warning) { output_.runWarning(warning); };
    // Without a listing, only the commands with warnings need describing, and the warnings
    // between two commands need not wait for the one after them. A listing shows them in the
    // line of that command, unless there are more than a line should hold: then they get lines
    // of their own, as those after the last command do.
    explainer.handOverEarly(warned, output_.lists() ? Explainer::kMostWaitingNotes : 0);
    const auto next = [&] {
        return output_.lists() ? explainer.next(command, nowhere)
                               : explainer.nextWithWarnings(command, nowhere);
    };
    while (next()) output_.command(command);
    explainer.finish(nowhere, warned);
    output_.finish();
}

}  // namespace zelva
