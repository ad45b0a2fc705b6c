// FixItGuard: keeps the fix-its of a run's warnings apart, so that a tool that applies all of
// them (as compilers' fix-its are applied, each by its range in the script) applies each as its
// warning means. A fix-it that overlaps one kept before it, or stands at the same place, is
// dropped: the later of two slips over the same bytes is mended by the first one's edit or
// told again once that edit is made. Fix-its are local, so only the last kMostRemembered kept
// are looked at, which keeps the guard's memory flat on any script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "runner/diagnostics/warnings.h"

namespace zelva {

class FixItGuard {
public:
    static constexpr std::size_t kMostRemembered = 64;

    // Drops those of the fix-its of a warning, once placed, that would overlap one kept.
    void keepApart(Warning& warning);

private:
    std::deque<std::pair<std::uint64_t, std::uint64_t>> kept_;  // [from, to) offsets
};

}  // namespace zelva
