/*
 * Turns warnings into text and settles the order they are shown in; the strings go back to the
 * caller, and nothing is written out here. A placed warning and its notes share one line format,
 * while an unplaced one has a format of its own that leaves out line, column and fix-its.
 */
#include "runner/diagnostics/warning_lines.h"

#include "runner/places/text_quoting.h"

namespace zelva {

namespace {

void appendPlace(std::string& out, const ScriptPlace& place) {
    out += std::to_string(place.line);
    out += ':';
    out += std::to_string(place.column);
}

void appendLine(std::string& out, std::string_view fileName, const ScriptPlace& place,
                const char* what, std::string_view text) {
    appendQuoted(out, fileName, Quoting::Message);
    out += ':';
    appendPlace(out, place);
    out += what;
    appendQuoted(out, text, Quoting::Message);
    out += '\n';
}

}  // namespace

// Places are printed as they stand, so they must be filled in beforehand. The edits come between
// the warning's line and its notes.
std::string warningLines(std::string_view fileName, const Warning& warning, bool fixIts) {
    std::string lines;
    appendLine(lines, fileName, warning.place, ": warning: ", fullText(warning));
    if (fixIts) {
        for (const FixIt& fix : warning.fixes) {
            lines += "fix-it:\"";
            appendQuoted(lines, fileName, Quoting::FixIt);
            lines += "\":{";
            appendPlace(lines, fix.fromPlace);
            lines += '-';
            // The end is not adjusted here: toPlace must already be the excluded end of the range.
            appendPlace(lines, fix.toPlace);
            lines += "}:\"";
            appendQuoted(lines, fix.text, Quoting::FixIt);
            lines += "\"\n";
        }
    }
    for (const Warning& note : warning.notes) {
        // A note gives only its text: fix-its or notes of its own would not be printed.
        appendLine(lines, fileName, note.place, ": note: ", note.text);
    }
    return lines;
}

std::string unplacedWarningLines(std::string_view fileName, const Warning& warning) {
    std::string lines;
    const auto line = [&](const char* what, std::string_view text) {
        appendQuoted(lines, fileName, Quoting::Message);
        lines += what;
        appendQuoted(lines, text, Quoting::Message);
        lines += '\n';
    };
    line(": warning: ", fullText(warning));
    for (const Warning& note : warning.notes) line(": note: ", note.text);
    return lines;
}

std::string moreWarningsLine(std::string_view program, std::uint64_t more) {
    // Only 1 takes the singular, so 0 gives "0 more warnings".
    return std::string(program) + ": " + std::to_string(more) + " more warning" +
           (more == 1 ? "" : "s") + '\n';
}

bool shownBefore(const Warning& a, const Warning& b) {
    if (a.place.offset != b.place.offset) return a.place.offset < b.place.offset;
    const bool aWhole = a.kind == WarningKind::NothingDrawn;
    const bool bWhole = b.kind == WarningKind::NothingDrawn;
    // With NumberCut as `a` and NothingDrawn as `b` at one offset, bWhole is true and `a` goes
    // first; swapped, it gives false. Two of the same sort fall through to beforeInScript.
    if (aWhole != bWhole) return bWhole;
    return beforeInScript(a, b);
}

}  // namespace zelva
