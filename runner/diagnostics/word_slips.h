// Word slips: the warnings about a word the cleaning drops the capitals of (script_notes.h):
// a lone upper-case command letter before "(" (UpperCaseTrigger), and a word with capitals
// that in lower case would run a command (CapitalWord). Each says the word in lower case and
// carries the edit that writes it so. Nothing here throws but std::bad_alloc.
#pragma once

#include <vector>

#include "runner/cleaning/script_notes.h"
#include "runner/diagnostics/warnings.h"

namespace zelva {

// Adds the warning of a note of kind UpperCaseTrigger or CapitalWord to `out`.
Warning& warnUpperCaseTrigger(const ScriptNote& note, std::vector<Warning>& out);
Warning& warnCapitalWord(const ScriptNote& note, std::vector<Warning>& out);

}  // namespace zelva
