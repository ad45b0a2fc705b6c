/*
 * Warnings are held in memory up to a cap while the count runs on; finish() then formats them into
 * one string, so the bar is cleared once before a single write.
 */
#include "cli/warning_printer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "cli/progress_bar.h"
#include "runner/diagnostics/warning_lines.h"
#include "runner/files/output_stream.h"

namespace zelva {

WarningPrinter::WarningPrinter(std::string fileName, std::FILE* out, ProgressBar* progress,
                               bool fixIts)
    : fileName_(std::move(fileName)), out_(out), progress_(progress), fixIts_(fixIts) {}

void WarningPrinter::print(const Warning& warning) {
    // Counts before deciding, so count() includes warnings that are dropped, such as the 101st.
    if (++count_ > kMostShown || !out_) return;
    shown_.push_back(warning);
}

void WarningPrinter::finish() {
    if (!out_) return;
    std::string lines;
    if (placed_) {
        // Stable, so warnings that compare equal keep the order they were handed over in.
        std::stable_sort(shown_.begin(), shown_.end(), shownBefore);
        for (const Warning& warning : shown_) lines += warningLines(fileName_, warning, fixIts_);
    } else {
        for (const Warning& warning : shown_) lines += unplacedWarningLines(fileName_, warning);
    }
    shown_.clear();
    if (count_ > kMostShown) lines += moreWarningsLine("zelva-render", count_ - kMostShown);
    if (!lines.empty()) write(lines);
}

void WarningPrinter::write(const std::string& lines) {
    if (progress_) progress_->clear();
    OutputStream(out_, "warnings").write(lines);
}

}  // namespace zelva
