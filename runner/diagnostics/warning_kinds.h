// The kinds of warning, one row each, in the order of WarningKind: the name tools see (the JSON
// listing's "kind"), whether the kind is only ever a note of another warning, whether it is
// about the whole run rather than a command, whether it may carry fix-its, and the short words
// the window translates for it (their Czech is in translations/zelva_cs.ts, under the window's
// ExplainedText). The finder's English, which says more, is in warning_words. So a new kind is a
// value of WarningKind, a row here, its finding and its English words.
#pragma once

#include <array>
#include <cstddef>

#include "runner/diagnostics/warnings.h"

// The translators' words are marked as Qt marks them, for lupdate, which reads this header with
// the window's sources; without Qt the mark is the text itself, as it is with Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace zelva {

struct WarningKindRow {
    WarningKind kind;
    const char* name;
    bool noteOnly;
    bool wholeRun;
    bool fixable;
    const char* windowWords;  // "%1"... filled in by the window from the warning's facts
};

inline constexpr std::array kWarningKinds{
    WarningKindRow{WarningKind::NoNumber, "noNumber", false, false, true,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText",
                                     "\"%1\" finds %2 where its number should start: it reads 0")},
    WarningKindRow{
        WarningKind::NumberCut, "numberCut", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText",
                          "\"%1\" starts its number inside a run of digits: it reads %2")},
    WarningKindRow{
        WarningKind::DroppedInNumber, "droppedInNumber", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText",
                          "a byte the cleaning drops stands inside the number of \"%1\"")},
    WarningKindRow{WarningKind::TriggerSkipped, "triggerSkipped", false, false, true,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText",
                                     "\"%1\" is passed over by \"%2\": it is not run")},
    WarningKindRow{WarningKind::TriggerEndsNumber, "triggerEndsNumber", false, false, true,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText",
                                     "\"%1\" ends the number of \"%2\": it is not run")},
    WarningKindRow{WarningKind::ColorWraps, "colorWraps", false, false, true,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText",
                                     "the %1 part %2 is outside 0..255: it counts as %3")},
    WarningKindRow{WarningKind::NumberWraps, "numberWraps", false, false, true,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText",
                                     "%1 is outside the 32-bit range: it wraps to %2")},
    WarningKindRow{
        WarningKind::FirstByteTrigger, "firstByteTrigger", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText",
                          "\"%1\" is the first byte of the working copy: it is never run")},
    WarningKindRow{WarningKind::UpperCaseTrigger, "upperCaseTrigger", false, false, true,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText",
                                     "upper-case \"%1\" is dropped by the cleaning: no command")},
    WarningKindRow{WarningKind::NothingDrawn, "nothingDrawn", false, true, false,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText", "the script draws nothing")},
    WarningKindRow{
        WarningKind::LinesOutside, "linesOutside", false, true, false,
        QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 lines lie wholly outside the picture")},
    WarningKindRow{
        WarningKind::CapitalWord, "capitalWord", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText",
                          "\"%1\" has capitals, which the cleaning drops: it is no command")},
    WarningKindRow{
        WarningKind::NoTurn, "noTurn", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText",
                          "\"ho\" ends the command with no turn: \"%1\" is passed over")},
    WarningKindRow{
        WarningKind::NumberEndsEarly, "numberEndsEarly", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText",
                          "\"%1\" reads %2: its number ends at \"%3\", and \"%4\" is passed over")},
    WarningKindRow{WarningKind::MinusInside, "minusInside", false, false, false,
                   QT_TRANSLATE_NOOP(
                       "zelva::ExplainedText",
                       "\"%1\" reads %2: a \"-\" anywhere in a number makes all of it negative")},
    WarningKindRow{
        WarningKind::PenLifted, "penLifted", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText",
                          "\"n\" reads %1, which lifts the pen: the script draws nothing")},
    WarningKindRow{WarningKind::RunsInstead, "runsInstead", true, false, false,
                   QT_TRANSLATE_NOOP("zelva::ExplainedText", "\"%1\" runs instead")},
    WarningKindRow{
        WarningKind::LearnerWord, "learnerWord", false, false, true,
        QT_TRANSLATE_NOOP("zelva::ExplainedText", "\"%1\" %2 in %3; zelva has no such command")},
};

inline constexpr std::size_t kWarningKindCount = kWarningKinds.size();

static_assert(
    [] {
        for (std::size_t i = 0; i < kWarningKinds.size(); ++i) {
            if (static_cast<std::size_t>(kWarningKinds[i].kind) != i) return false;
        }
        return true;
    }(),
    "kWarningKinds holds one row a kind, in the order of WarningKind");

inline const WarningKindRow& kindRow(WarningKind kind) {
    return kWarningKinds[static_cast<std::size_t>(kind)];
}

// The name tools see for a kind of warning: "noNumber", "numberCut", ...
inline const char* warningKindName(WarningKind kind) { return kindRow(kind).name; }

}  // namespace zelva
