#include "cli/script_explanation.h"

#include <cinttypes>
#include <utility>

#include "cli/explained_listing.h"
#include "cli/progress_bar.h"
#include "runner/cleaning_tap.h"
#include "runner/drawing_surface.h"
#include "runner/explainer.h"

namespace zelva {

namespace {

constexpr std::size_t kListingBuffer = 64 * 1024;

}  // namespace

ScriptExplanation::ScriptExplanation(std::string fileName, std::FILE* warnings, std::FILE* listing,
                                     Listing format, ProgressBar* progress)
    : fileName_(std::move(fileName)),
      warnings_(warnings),
      listing_(listing),
      format_(format),
      progress_(progress) {}

void ScriptExplanation::operator()(ByteSource& script, CharWriter& workingCopy) {
    CleaningTap tap(script, workingCopy);
    Explainer explainer(tap);
    NullSurface nowhere;  // the picture is the run's: this pass draws nowhere
    ExplainedCommand command;
    // Without a listing, only the commands with warnings need describing.
    const auto next = [&] {
        return listing_ ? explainer.next(command, nowhere)
                        : explainer.nextWithWarnings(command, nowhere);
    };
    while (next()) {
        for (const Warning& warning : command.warnings) warn(warning);
        if (listing_) {
            if (format_ == Listing::Json) {
                appendJsonCommand(buffer_, command);
            } else {
                appendTextCommand(buffer_, command);
            }
            writeListing(false);
        }
    }
    for (const Warning& warning : explainer.finish(nowhere)) {
        warn(warning);
        if (listing_) {
            if (format_ == Listing::Json) {
                appendJsonWarning(buffer_, warning);
            } else {
                appendTextWarning(buffer_, warning);
            }
        }
    }
    if (listing_) writeListing(true);
    // The explainer stops at the script's end, so the tap has handed out everything.
    tap.finish();
    if (warnings_ && warningCount_ > kMostWarningsShown) {
        if (progress_) progress_->clear();
        std::fprintf(warnings_, "zelva-render: %" PRIu64 " more warnings\n",
                     warningCount_ - kMostWarningsShown);
    }
}

void ScriptExplanation::warn(const Warning& warning) {
    if (++warningCount_ > kMostWarningsShown || !warnings_) return;
    std::string line = fileName_;
    line += ':' + std::to_string(warning.place.line) + ':' + std::to_string(warning.place.column);
    line += ": warning: ";
    line += warning.text;
    line += '\n';
    if (progress_) progress_->clear();
    std::fwrite(line.data(), 1, line.size(), warnings_);
}

void ScriptExplanation::writeListing(bool force) {
    if (buffer_.size() < kListingBuffer && !force) return;
    if (!listingFailed_ &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), listing_) != buffer_.size()) {
        listingFailed_ = true;
    }
    buffer_.clear();
}

bool ScriptExplanation::listingWritten() {
    if (listing_ && std::fflush(listing_) != 0) listingFailed_ = true;
    return !listingFailed_;
}

}  // namespace zelva
