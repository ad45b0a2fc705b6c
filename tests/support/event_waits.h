// Waits for tests that turn the Qt event loop: until a condition holds, and past the timers that
// something would have to wait for, so that a test can show that a thing does not happen by
// waiting for an event that must come after it, not for a while. Needs a QCoreApplication.
#pragma once

#include <chrono>
#include <functional>

namespace zelva::test {

// Processes events until `condition` holds: true then, false when the wait limit
// (tests/support/wait_until.h) passed first.
bool processEventsUntil(const std::function<bool()>& condition);

// Returns once the event loop has handled what is already there: the calls queued and the
// events posted so far, and the descriptors ready by now, such as an inotify descriptor with
// the events of the file calls made so far. False when that took longer than the wait limit.
bool processEventsSoFar();

// processEventsSoFar(), then returns once a timer longer than `longest`, started after that,
// has fired. Every single-shot timer of at most `longest` started before it fires first, as Qt
// fires its timers in the order of their deadlines: whatever such a timer would have done has
// been done. False when that took longer than the wait limit.
bool waitPastTimersOf(std::chrono::milliseconds longest);

}  // namespace zelva::test
