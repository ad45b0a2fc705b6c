/*
 * Polls on the caller's own thread, sleeping between checks.
 */
#include "tests/support/wait_until.h"

#include <thread>

namespace zelva::test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // Checked before the deadline, so even a zero limit tries the condition once.
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace zelva::test
