// ScriptPlace: where a byte stands in the script as written, as every warning, listing and
// editor is told it; the place sweep (place_sweep.h) works places out.
#pragma once

#include <cstdint>

namespace zelva {

// How a column is counted, from 1 at the start of a line; a UTF-8 byte order mark at the
// start of the script is part of no column in either unit, as editors drop it when they read it.
//  - Display: the screen columns before the byte, as the GNU Coding Standards ask of diagnostics
//    and as Emacs and GCC count: each UTF-8 character takes its display width (display_width.h),
//    a tab reaches the next multiple of 8, and each byte that is not part of valid UTF-8 takes
//    one.
//  - Byte: the bytes before it on its line, as Vim counts.
enum class ColumnUnit : std::uint8_t { Display, Byte };

// A byte's place in the script as written. A line ends at each LF (so CRLF is one end); the
// column is in the unit the sweep was made with. Line and column count from 1, the offset
// from 0.
struct ScriptPlace {
    std::uint64_t offset = 0;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

}  // namespace zelva
