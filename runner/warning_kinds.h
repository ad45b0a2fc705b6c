// The kinds of warning, one row each, in the order of WarningKind: the name tools see (the JSON
// listing's "kind"), whether the kind is only ever a note of another warning, whether it is
// about the whole run rather than a command, and whether it may carry fix-its. The finder words
// each kind in English; the window's translations follow this order (explained_text.cpp), so a
// new kind is a value of WarningKind, a row here, its finding and its words.
#pragma once

#include <array>
#include <cstddef>

#include "runner/warnings.h"

namespace zelva {

struct WarningKindRow {
    WarningKind kind;
    const char* name;
    bool noteOnly;
    bool wholeRun;
    bool fixable;
};

inline constexpr std::array kWarningKinds{
    WarningKindRow{WarningKind::NoNumber, "noNumber", false, false, true},
    WarningKindRow{WarningKind::NumberCut, "numberCut", false, false, true},
    WarningKindRow{WarningKind::DroppedInNumber, "droppedInNumber", false, false, true},
    WarningKindRow{WarningKind::TriggerSkipped, "triggerSkipped", false, false, true},
    WarningKindRow{WarningKind::TriggerEndsNumber, "triggerEndsNumber", false, false, true},
    WarningKindRow{WarningKind::ColorWraps, "colorWraps", false, false, true},
    WarningKindRow{WarningKind::NumberWraps, "numberWraps", false, false, true},
    WarningKindRow{WarningKind::FirstByteTrigger, "firstByteTrigger", false, false, true},
    WarningKindRow{WarningKind::UpperCaseTrigger, "upperCaseTrigger", false, false, true},
    WarningKindRow{WarningKind::NothingDrawn, "nothingDrawn", false, true, false},
    WarningKindRow{WarningKind::LinesOutside, "linesOutside", false, true, false},
    WarningKindRow{WarningKind::CapitalWord, "capitalWord", false, false, true},
    WarningKindRow{WarningKind::NoTurn, "noTurn", false, false, true},
    WarningKindRow{WarningKind::NumberEndsEarly, "numberEndsEarly", false, false, true},
    WarningKindRow{WarningKind::MinusInside, "minusInside", false, false, false},
    WarningKindRow{WarningKind::PenLifted, "penLifted", false, false, true},
    WarningKindRow{WarningKind::RunsInstead, "runsInstead", true, false, false},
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
