#include "cli/script_explanation.h"

#include "cli/warning_printer.h"
#include "runner/drawing_surface.h"
#include "runner/explainer.h"

namespace zelva {

namespace {

constexpr std::size_t kListingBuffer = 64 * 1024;

}  // namespace

ScriptExplanation::ScriptExplanation(WarningPrinter& warnings, std::FILE* listing, Listing format)
    : warnings_(warnings), listing_(listing), format_(format) {}

void ScriptExplanation::clean(ByteSource& script, CharWriter& workingCopy) {
    Explainer explainer(script, &workingCopy);
    NullSurface nowhere;  // the picture is the run's: this pass draws nowhere
    ExplainedCommand command;
    const bool listing = format_ != Listing::None;
    const bool json = format_ == Listing::Json;
    // Without a listing, only the commands with warnings need describing.
    const auto next = [&] {
        return listing ? explainer.next(command, nowhere)
                       : explainer.nextWithWarnings(command, nowhere);
    };
    while (next()) {
        for (const Warning& warning : command.warnings) warnings_.print(warning);
        if (listing) {
            lines_.addCommand(command, json);
            writeListing(false);
        }
    }
    for (const Warning& warning : explainer.finish(nowhere)) {
        warnings_.print(warning);
        if (listing) lines_.addWarning(warning, json);
    }
    if (listing) writeListing(true);
}

void ScriptExplanation::writeListing(bool force) {
    const std::string_view lines = lines_.lines();
    if (lines.size() < kListingBuffer && !force) return;
    if (std::fwrite(lines.data(), 1, lines.size(), listing_) != lines.size() ||
        (force && std::fflush(listing_) != 0)) {
        throw ListingNotWritten();
    }
    lines_.clear();
}

}  // namespace zelva
