/*
 * Looks up a character's width by binary search in a table of ranges, giving 1 to characters
 * outside them.
 */
#include "runner/places/display_width.h"

#include <algorithm>
#include <iterator>

#include "runner/places/display_width_table.h"

namespace zelva {

int displayWidthFromTable(char32_t point) {
    using display_width_table::kRanges;
    using display_width_table::Range;
    // Only the range before `after` can hold the point, provided the table is sorted and without
    // overlaps.
    const Range* const after =
        std::upper_bound(std::begin(kRanges), std::end(kRanges), point,
                         [](char32_t wanted, const Range& range) { return wanted < range.first; });
    if (after == std::begin(kRanges)) return 1;
    const Range& range = *(after - 1);
    return point <= range.last ? range.width : 1;
}

}  // namespace zelva
