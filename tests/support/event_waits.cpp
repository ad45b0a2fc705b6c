#include "tests/support/event_waits.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include "tests/support/wait_until.h"

namespace zelva::test {

bool processEventsUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kWaitLimitMs);
}

bool processEventsSoFar() {
    // A call queued now runs after those queued before it, in a turn that also handles the
    // descriptors ready by then.
    bool handled = false;
    QObject context;
    QMetaObject::invokeMethod(
        &context, [&handled] { handled = true; }, Qt::QueuedConnection);
    return processEventsUntil([&handled] { return handled; });
}

bool waitPastTimersOf(std::chrono::milliseconds longest) {
    if (!processEventsSoFar()) return false;
    // Twice as long, and precise: a coarse timer may fire up to 5% after its interval.
    bool fired = false;
    QTimer after;
    after.setSingleShot(true);
    after.setTimerType(Qt::PreciseTimer);
    QObject::connect(&after, &QTimer::timeout, [&fired] { fired = true; });
    after.start(2 * longest + std::chrono::milliseconds(1));
    return processEventsUntil([&fired] { return fired; });
}

}  // namespace zelva::test
