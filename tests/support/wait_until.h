// Waiting for what a test needs rather than for a while: a condition is polled until it holds,
// and a limit only ends a wait that would otherwise never end. The limit is never what a test
// checks; it is far longer than anything should take on a loaded machine or in a sanitized
// build, so that reaching it means the behaviour is broken.
#pragma once

#include <chrono>
#include <functional>

namespace zelva::test {

inline constexpr std::chrono::milliseconds kWaitLimit{20'000};
// The same, for Qt Test's QTRY_..._WITH_TIMEOUT, which take milliseconds as an int. A QTRY that
// fails waits twice as long again, to say whether a longer limit would have helped.
inline constexpr int kWaitLimitMs = static_cast<int>(kWaitLimit.count());

// Polls `condition` (about every millisecond) until it holds: true then, false when `limit`
// passed first.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = kWaitLimit);

}  // namespace zelva::test
