/*
 * Builds the text of a failed check from its code and detail, and throws it.
 */
#include "runner/diagnostics/broken_invariant.h"

namespace zelva {

namespace {

std::string messageForInvariant(int code) {
    switch (code) {
        case invariantCode::kPlaceUnknown: return "A warning points at a place that is not known";
        // A code without its own text still shows its number.
        default: return "Broken invariant " + std::to_string(code);
    }
}

}  // namespace

BrokenInvariant::BrokenInvariant(int code, const std::string& detail)
    : std::logic_error(messageForInvariant(code) + ": " + detail), code_(code) {}

// Code 1, "the offset" and 12 end in "not known: the offset 12".
void throwBrokenInvariant(int code, const char* what, std::uint64_t number) {
    throw BrokenInvariant(code, std::string(what) + " " + std::to_string(number));
}

}  // namespace zelva
