// The one way warnings are printed as text, for zelva-render's standard error, zelva --run-once
// and the window alike: the form compilers print theirs, so that editors jump to them,
// "FILE:LINE:COL: warning: TEXT; ADVICE", then, as GCC prints them, a "FILE:LINE:COL: note:
// TEXT" line for each thing that goes wrong only because of it; with fix-its, each warning's
// edits as GCC and Clang print them with -fdiagnostics-parseable-fixits,
// fix-it:"FILE":{LINE:COL-LINE:COL}:"TEXT", the range's end excluded. Every byte of the file
// name and of the script is quoted (text_quoting.h), so no line can be forged or the terminal
// steered; and the one order in which every front end shows warnings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runner/diagnostics/warnings.h"

namespace zelva {

// The lines of one warning, each ending in a newline.
std::string warningLines(std::string_view fileName, const Warning& warning, bool fixIts = false);

// The same for a warning that could not be placed, as GCC prints a warning that has no place:
// "FILE: warning: TEXT", "FILE: note: TEXT", without fix-its.
std::string unplacedWarningLines(std::string_view fileName, const Warning& warning);

// "PROGRAM: N more warning(s)", newline included, for the warnings counted but not shown.
std::string moreWarningsLine(std::string_view program, std::uint64_t more);

// Placed warnings in the order they are shown: by their places in the script; at one place,
// "draws nothing" after the slips there, which may be why.
bool shownBefore(const Warning& a, const Warning& b);

}  // namespace zelva
