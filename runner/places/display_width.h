// The columns a character takes on the screen, as editors, terminals and the GNU rules for
// diagnostics count them: the width wcwidth() gives in a UTF-8 locale (East Asian wide and
// fullwidth characters take two, combining marks and format characters none, every other
// character one). Where wcwidth() knows no width, that of what Emacs and Vim show instead: a
// C0 control character or DEL takes two ("^A"), a C1 control character four ("\205", "<85>").
// A tab is not counted here: it reaches the next tab stop, which depends on where it stands.
#pragma once

#include <cstdint>

namespace zelva {

// The width of a character from U+0300 on, from the Unicode tables.
int displayWidthFromTable(char32_t point);

inline int displayWidth(char32_t point) {
    if (point < 0x20 || point == 0x7F) return 2;
    if (point < 0x80) return 1;
    if (point < 0xA0) return 4;
    if (point < 0x300) return 1;  // Latin, Greek and Cyrillic letters before the marks
    return displayWidthFromTable(point);
}

// The column a tab at `column` (counted from 1) moves to: the next multiple of 8, plus 1.
constexpr std::uint64_t columnAfterTab(std::uint64_t column) { return ((column - 1) | 7) + 2; }

}  // namespace zelva
