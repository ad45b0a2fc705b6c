// What a build with sanitizers changes for a test: AddressSanitizer and ThreadSanitizer keep
// freed memory for a while and need /proc to start and to report, and every sanitizer needs
// descriptors of its own to write a report. ZELVA_SANITIZED holds the sanitizers of the build
// ("address,undefined"), set by tests/CMakeLists.txt.
#pragma once

#include <string_view>

namespace zelva::test {

#ifdef ZELVA_SANITIZED
inline constexpr std::string_view kSanitizers = ZELVA_SANITIZED;
#else
inline constexpr std::string_view kSanitizers = "";
#endif

inline constexpr bool sanitized() { return !kSanitizers.empty(); }

// Whether peak memory and a program's needs of /proc are the sanitizer runtime's more than ours.
inline constexpr bool sanitizerRuntimeWeighs() {
    return kSanitizers.find("address") != std::string_view::npos ||
           kSanitizers.find("thread") != std::string_view::npos;
}

}  // namespace zelva::test
