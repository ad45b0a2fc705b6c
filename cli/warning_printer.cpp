#include "cli/warning_printer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "cli/progress_bar.h"

namespace zelva {

namespace {

std::string placeText(const ScriptPlace& place) {
    return std::to_string(place.line) + ':' + std::to_string(place.column);
}

// A string as GCC quotes it in a fix-it: backslash and quote escaped, other bytes that are not
// printable ASCII in octal.
std::string fixItString(const std::string& bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace

std::string warningLines(const std::string& fileName, const Warning& warning, bool fixIts) {
    std::string lines =
        fileName + ':' + placeText(warning.place) + ": warning: " + fullText(warning) + '\n';
    if (fixIts) {
        for (const FixIt& fix : warning.fixes) {
            lines += "fix-it:" + fixItString(fileName) + ":{" + placeText(fix.fromPlace) + '-' +
                     placeText(fix.toPlace) + "}:" + fixItString(fix.text) + '\n';
        }
    }
    for (const Warning& note : warning.notes) {
        lines += fileName + ':' + placeText(note.place) + ": note: " + note.text + '\n';
    }
    return lines;
}

std::string unplacedWarningLines(const std::string& fileName, const Warning& warning) {
    std::string lines = fileName + ": warning: " + fullText(warning) + '\n';
    for (const Warning& note : warning.notes) lines += fileName + ": note: " + note.text + '\n';
    return lines;
}

WarningPrinter::WarningPrinter(std::string fileName, std::FILE* out, ProgressBar* progress,
                               bool fixIts)
    : fileName_(std::move(fileName)), out_(out), progress_(progress), fixIts_(fixIts) {}

void WarningPrinter::print(const Warning& warning) {
    if (++count_ > kMostShown || !out_) return;
    shown_.push_back(warning);
}

void WarningPrinter::finish() {
    if (!out_) return;
    std::string lines;
    if (placed_) {
        // Placed by now: in the order of their places in the script. "Draws nothing", said at
        // the script's start, comes after any slip there, which may be why.
        std::stable_sort(shown_.begin(), shown_.end(), [](const Warning& a, const Warning& b) {
            if (a.place.offset != b.place.offset) return a.place.offset < b.place.offset;
            const bool aWhole = a.kind == WarningKind::NothingDrawn;
            const bool bWhole = b.kind == WarningKind::NothingDrawn;
            if (aWhole != bWhole) return bWhole;
            return beforeInScript(a, b);
        });
        for (const Warning& warning : shown_) lines += warningLines(fileName_, warning, fixIts_);
    } else {
        for (const Warning& warning : shown_) lines += unplacedWarningLines(fileName_, warning);
    }
    shown_.clear();
    if (count_ > kMostShown) {
        const std::uint64_t more = count_ - kMostShown;
        lines += "zelva-render: " + std::to_string(more) + " more warning" +
                 (more == 1 ? "" : "s") + '\n';
    }
    if (!lines.empty()) write(lines);
}

void WarningPrinter::write(const std::string& lines) {
    if (progress_) progress_->clear();
    std::fwrite(lines.data(), 1, lines.size(), out_);
}

}  // namespace zelva
