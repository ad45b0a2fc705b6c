// The words the window uses for an explained command and its warnings, in the user's language
// (user_language.h): the strip while a script is stepped, the tooltips over lines, the Commands
// window. Where the user's language has no translation, a warning keeps the runner's own
// English text.
#pragma once

#include <cstdint>

#include <QCoreApplication>
#include <QString>

#include "app/insight/indexed_line.h"
#include "runner/diagnostics/explainer.h"

namespace zelva {

class ExplainedText {
    Q_DECLARE_TR_FUNCTIONS(zelva::ExplainedText)

public:
    // "LINE:COL".
    static QString place(const ScriptPlace& place);
    // The bytes as written, on one line: a line break as "\n", "..." when cut.
    static QString bytes(const ExplainedCommand& command);
    static QString numbers(const ExplainedCommand& command);
    // A colour command's effect: "colour #ff0000 (blue 0, green 0, red 255)", the colour as
    // the web writes it, then the parts as the script gives them.
    static QString colour(const ExplainedCommand& command);
    // What the command did: "move 100: at (400, 300), heading 90, pen 3, line (400, 400) to
    // (400, 300)".
    static QString effect(const ExplainedCommand& command);
    // A heading as a reader takes it, folded to 0-359, with the turtle's own count beside it
    // when that differs: "297 (total -1503)"; "90".
    static QString heading(std::int32_t heading);
    // All of it on one line, the warnings after it.
    static QString summary(const ExplainedCommand& command);
    // The same for a line's command as the LineIndex kept it: "; ..." after the warnings kept
    // when it had more.
    static QString summary(const IndexedLine& line);
    // A warning's text and, unless `advice` is false, what to write instead; a note's text.
    static QString warning(const Warning& warning, bool advice = true);
    // The same in its two parts, for a place too narrow for both: what happened, and what to
    // write instead with its separator ("; did you mean ..."), empty when there is no advice.
    // warning() is `description` + `advice`.
    struct WarningParts {
        QString description;
        QString advice;
    };
    static WarningParts warningParts(const Warning& warning);
    // "; LINE:COL: note: TEXT" for each of its notes.
    static QString notes(const Warning& warning);

private:
    // The translator's `words` with the warning's specifics.
    static QString translated(const Warning& warning, const QString& words);
    // A learner's word: what it means and where it comes from, from the facts.
    static QString learnerWord(const Warning& warning, const QString& words);
    // "blue", "green" or "red" for a colour's part 0, 1 or 2, in the user's language.
    static QString colourPart(int part);
};

}  // namespace zelva
