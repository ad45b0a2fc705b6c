// whenOnScreen: the action runs once, from the event loop, when the window is exposed (or,
// without a window system that says so, when patience runs out), and never after the window
// is gone.
#include "app/on_screen.h"

#include <chrono>

#include <QWidget>
#include <QWindow>
#include <QtTest>

using namespace std::chrono_literals;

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
    QTRY_COMPARE(actions, 1);
    QVERIFY(exposedWhenActing);
    // Later exposes (a window uncovered) start nothing more.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QCOMPARE(actions, 1);
}

void OnScreenTest::actsAfterPatienceWhenNeverExposed() {
    QWidget window;
    window.winId();  // a native window, never shown
    int actions = 0;

    zelva::whenOnScreen(
        window, [&] { ++actions; }, 20ms);

    QTRY_COMPARE(actions, 1);
    QVERIFY(!window.windowHandle()->isExposed());
    QTest::qWait(50);
    QCOMPARE(actions, 1);
}

void OnScreenTest::isDroppedWithTheWindow() {
    int actions = 0;
    {
        QWidget window;
        window.show();
        zelva::whenOnScreen(
            window, [&] { ++actions; }, 20ms);
    }
    QTest::qWait(100);
    QCOMPARE(actions, 0);
}

QTEST_MAIN(OnScreenTest)
#include "on_screen_test.moc"
