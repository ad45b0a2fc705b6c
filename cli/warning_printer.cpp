#include "cli/warning_printer.h"

#include <utility>

#include "cli/progress_bar.h"
#include "runner/warnings.h"

namespace zelva {

WarningPrinter::WarningPrinter(std::string fileName, std::FILE* out, ProgressBar* progress)
    : fileName_(std::move(fileName)), out_(out), progress_(progress) {}

void WarningPrinter::print(const Warning& warning) {
    if (++count_ > kMostShown || !out_) return;
    write(fileName_ + ':' + std::to_string(warning.place.line) + ':' +
          std::to_string(warning.place.column) + ": warning: " + warning.text + '\n');
}

void WarningPrinter::finish() {
    if (!out_ || count_ <= kMostShown) return;
    write("zelva-render: " + std::to_string(count_ - kMostShown) + " more warnings\n");
}

void WarningPrinter::write(const std::string& line) {
    if (progress_) progress_->clear();
    std::fwrite(line.data(), 1, line.size(), out_);
}

}  // namespace zelva
