#include "runner/diagnostics/fix_it_guard.h"

#include <algorithm>

namespace zelva {

namespace {

// Whether edits of the bytes [a, b) and [c, d) of one script get in each other's way: they
// share a byte, start at the same place, or one inserts inside the other's range.
bool clash(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    if (a == c) return true;
    if (a < d && c < b) return true;
    if (c == d && a < c && c < b) return true;
    return a == b && c < a && a < d;
}

}  // namespace

void FixItGuard::keepApart(Warning& warning) {
    std::erase_if(warning.fixes, [this](const FixIt& fix) {
        const std::uint64_t from = fix.fromPlace.offset;
        const std::uint64_t to = std::max(from, fix.toPlace.offset);
        for (const auto& [keptFrom, keptTo] : kept_) {
            if (clash(keptFrom, keptTo, from, to)) return true;
        }
        kept_.emplace_back(from, to);
        if (kept_.size() > kMostRemembered) kept_.pop_front();
        return false;
    });
}

}  // namespace zelva
