// Learner's slips: the warning about a command of another turtle tool written in a script
// (learner_words.h, noted by the cleaning pass): what it means there, that zelva has no such
// command (or, for a word of zelva's own, that its number is not written as zelva reads it),
// and zelva's way to say it, with the edit that writes it so where one does what the writer
// meant. The commands its letters run instead become its notes (WarningFinder). Nothing here
// throws but std::bad_alloc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/cleaning/script_notes.h"
#include "runner/diagnostics/warnings.h"

namespace zelva {

// Adds the warning of a note of kind LearnerWord to `out`.
Warning& warnLearnerWord(const ScriptNote& note, std::vector<Warning>& out);

// The numbers of an argument as a learner writes them ("(2.5e2)", " 90", "(255, 0, 0)"), whole,
// and whether each two stood one byte apart, other than a comma or a space, as zelva's colour
// parts do ("0x0x255").
struct LearnerArgument {
    std::vector<std::optional<long long>> numbers;  // none where a number has no whole value
    bool zelvaSeparated = true;
};
LearnerArgument learnerArgument(std::string_view text);

}  // namespace zelva
