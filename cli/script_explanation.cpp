#include "cli/script_explanation.h"

#include "cli/warning_printer.h"
#include "runner/drawing_surface.h"
#include "runner/explainer.h"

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
    if (lists()) lines_.addWarning(warning, format_ == Listing::Json);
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
    // Without a listing, only the commands with warnings need describing.
    const auto next = [&] {
        return output_.lists() ? explainer.next(command, nowhere)
                               : explainer.nextWithWarnings(command, nowhere);
    };
    while (next()) output_.command(command);
    for (const Warning& warning : explainer.finish(nowhere)) output_.runWarning(warning);
    output_.finish();
}

}  // namespace zelva
