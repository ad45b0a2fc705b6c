// The few steps every kind of slip builds its warning with: a warning of a kind at a place,
// the facts a front end words it from, and the edits (FixIt) that mend the script. The finder
// of each kind fills in the rest. Nothing here throws but std::bad_alloc.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runner/diagnostics/warnings.h"

namespace zelva {

// A new warning at the end of `out`: of `kind`, pointing at `ref`, saying `text`, and met by the
// reading of the working copy at `occurs`.
inline Warning& addWarning(std::vector<Warning>& out, WarningKind kind, const PlaceRef& ref,
                           std::string text, std::uint64_t occurs) {
    Warning& warning = out.emplace_back();
    warning.kind = kind;
    warning.ref = ref;
    warning.text = std::move(text);
    warning.occurs = occurs;
    return warning;
}

// The command's letter, which of its numbers and the value that counts.
inline Warning& describe(Warning& warning, std::uint8_t trigger, int part, std::int64_t value) {
    warning.trigger = trigger;
    warning.part = part;
    warning.value = value;
    return warning;
}

// The bytes from `from` up to `to` (with `toIncluded`, the byte at `to` too) become `text`.
inline FixIt replacing(PlaceRef from, PlaceRef to, bool toIncluded, std::string text) {
    FixIt fix;
    fix.from = from;
    fix.to = to;
    fix.toIncluded = toIncluded;
    fix.text = std::move(text);
    return fix;
}

// `length` ASCII bytes of one line from `from` on become `text`.
inline FixIt replacingBytes(PlaceRef from, std::uint32_t length, std::string text) {
    FixIt fix = replacing(from, from, false, std::move(text));
    fix.length = length;
    return fix;
}

inline FixIt inserting(PlaceRef at, std::string text) {
    return replacingBytes(at, 0, std::move(text));
}

}  // namespace zelva
