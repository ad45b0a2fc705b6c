// BrokenInvariant: the program met a state its code holds impossible. It is thrown only by a
// build with checks (ZELVA_CHECKS: those with the tests or the fuzzers), so that a test or a
// fuzzer that reaches such a state fails loudly; a user's run keeps the quiet fallback the code
// names beside each check. It carries a code, one a check, and the message of that code with the
// detail of the case.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelva {

namespace invariantCode {
// A warning's place in the script as written that no step kept (explainer.cpp).
inline constexpr int kPlaceUnknown = 1;
}  // namespace invariantCode

class BrokenInvariant : public std::logic_error {
public:
    BrokenInvariant(int code, const std::string& detail);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// Throws the BrokenInvariant of `code`, its detail `what` and `number` ("the offset 12"). Out of
// line, so that a check costs its callers no more than a branch.
[[noreturn]] void throwBrokenInvariant(int code, const char* what, std::uint64_t number);

// Whether this build throws BrokenInvariant where a check fails.
inline constexpr bool kChecksInvariants =
#ifdef ZELVA_CHECKS
    true;
#else
    false;
#endif

}  // namespace zelva
