// whenOnScreen: the action runs once, from the event loop, when the window is exposed (or,
// without a window system that says so, when patience runs out), and never after the window
// is gone.
#include "app/startup/on_screen.h"

#include <chrono>

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "tests/support/event_waits.h"
#include "tests/support/wait_until.h"

using namespace std::chrono_literals;
using zelva::test::kWaitLimitMs;

namespace {

// Patience that runs out at once, for a window that is never exposed.
constexpr std::chrono::milliseconds kShortPatience = 20ms;

}  // namespace

class OnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void actsOnceTheWindowIsExposed_data();
    void actsOnceTheWindowIsExposed();
    void actsAfterPatienceWhenNeverExposed();
    void isDroppedWithTheWindow();
};

void OnScreenTest::actsOnceTheWindowIsExposed_data() {
    QTest::addColumn<bool>("exposedBefore");
    QTest::newRow("shown just now") << false;
    QTest::newRow("on screen already") << true;
}

void OnScreenTest::actsOnceTheWindowIsExposed() {
    QFETCH(bool, exposedBefore);
    QWidget window;
    window.resize(100, 100);
    window.show();
    if (exposedBefore) QVERIFY(QTest::qWaitForWindowExposed(&window));
    int actions = 0;
    bool exposedWhenActing = false;

    // Patience that cannot run out here: the window system's word alone starts the action.
    zelva::whenOnScreen(
        window,
        [&] {
            ++actions;
            exposedWhenActing = window.windowHandle()->isExposed();
        },
        std::chrono::hours(1));

    QCOMPARE(actions, 0);  // from the event loop, not from the call
    QTRY_COMPARE_WITH_TIMEOUT(actions, 1, kWaitLimitMs);
    QVERIFY(exposedWhenActing);
    // Later exposes (a window uncovered) start nothing more: not even once what the expose
    // queued has run.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(zelva::test::processEventsSoFar());
    QCOMPARE(actions, 1);
}

void OnScreenTest::actsAfterPatienceWhenNeverExposed() {
    QWidget window;
    window.winId();  // a native window, never shown
    int actions = 0;

    zelva::whenOnScreen(
        window, [&] { ++actions; }, kShortPatience);

    QTRY_COMPARE_WITH_TIMEOUT(actions, 1, kWaitLimitMs);
    QVERIFY(!window.windowHandle()->isExposed());
    // Past the time the patience would take to run out again.
    QVERIFY(zelva::test::waitPastTimersOf(kShortPatience));
    QCOMPARE(actions, 1);
}

void OnScreenTest::isDroppedWithTheWindow() {
    int actions = 0;
    {
        QWidget window;
        window.show();
        zelva::whenOnScreen(
            window, [&] { ++actions; }, kShortPatience);
    }
    // Past the moment the patience ran out, and past any check the window's showing queued.
    QVERIFY(zelva::test::waitPastTimersOf(kShortPatience));
    QCOMPARE(actions, 0);
}

QTEST_MAIN(OnScreenTest)
#include "on_screen_test.moc"
