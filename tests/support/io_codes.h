// Small helpers for tests of the file classes: a string's bytes as the span they take, and the
// IoError code an action fails with.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "runner/files/io_error.h"

namespace zelva::test {

inline std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The code of the IoError that `action` throws, or 0 when it throws none.
inline int codeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IoError& error) {
        return error.code();
    }
    return 0;
}

}  // namespace zelva::test
