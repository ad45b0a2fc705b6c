// The slips script writers make, one row each, with what every front end must say of them: the
// warnings as the explainer meets them, by place and kind, and the words zelva-render --check
// prints. The explainer, the run, the command line and the window each go through the whole
// table; a column is added only where a front end says something else. Rows with no warnings
// are the careful scripts, the examples among them, that nobody should be warned of.
#pragma once

#include <string>
#include <vector>

#include "runner/diagnostics/warnings.h"

namespace zelva::test {

struct Slip {
    std::string name;
    std::string script;
    // Every warning in the order the explainer meets it, "LINE:COL Kind", with its notes the
    // same way between brackets, joined with "; ".
    std::string kinds;
    // What zelva-render --check prints of the script, without the file's name before each line:
    // "LINE:COL: warning: TEXT; ADVICE" and its "LINE:COL: note: TEXT" lines, in the order of
    // their places (see toldOf).
    std::string told;
    // Where the window's strip says the first warning is, when that is not the first place of
    // `told`: the strip leads with a slip, not with "draws nothing" that may follow from it.
    std::string windowFirst;
};

const std::vector<Slip>& slipCorpus();

// Warnings, placed, as a Slip's `told` has them.
std::string toldOf(std::vector<Warning> warnings);
// Placed warnings, as a Slip's `kinds` has them.
std::string kindsOf(const std::vector<Warning>& warnings);

}  // namespace zelva::test
