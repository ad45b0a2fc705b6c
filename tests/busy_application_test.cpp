// BusyApplication: while it lives the user's input reaches no window, while the events a run
// must let through still do, and once it has lived long enough for a person to wait the cursor
// is busy; afterwards everything arrives again and the cursor is what it was.
#include "app/runs/busy_application.h"

#include <chrono>
#include <functional>
#include <memory>

#include <QApplication>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QtTest>

#include "tests/support/event_waits.h"
#include "tests/support/wait_until.h"

using zelva::test::kWaitLimitMs;
using zelva::test::waitPastTimersOf;

namespace {

// The shortest delay: what the tests show does not depend on how long it is, and they need
// not wait for the cursor.
constexpr std::chrono::milliseconds kShortDelay{1};

using MakeEvent = std::function<std::unique_ptr<QEvent>()>;

// Counts the events of one type that reach the object it watches.
class Arrivals : public QObject {
public:
    explicit Arrivals(QEvent::Type type) : type_(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

}  // namespace

Q_DECLARE_METATYPE(MakeEvent)

class BusyApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void dropsTheUsersInputOnly_data();
    void dropsTheUsersInputOnly();
    void longRunShowsTheBusyCursorUntilItEnds();
    void shortRunNeverTouchesTheCursor();
    void escapeStopsTheRunAndGoesNoFurther();
};

void BusyApplicationTest::dropsTheUsersInputOnly_data() {
    QTest::addColumn<MakeEvent>("make");
    QTest::addColumn<bool>("input");
    const QPointF at(5, 5);

    QTest::newRow("key") << MakeEvent([] {
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    }) << true;
    QTest::newRow("click") << MakeEvent([at] {
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                             Qt::LeftButton, Qt::NoModifier);
    }) << true;
    QTest::newRow("context menu") << MakeEvent([] {
        return std::make_unique<QContextMenuEvent>(QContextMenuEvent::Mouse, QPoint(5, 5));
    }) << true;
    QTest::newRow("close") << MakeEvent([] { return std::make_unique<QCloseEvent>(); }) << false;
    QTest::newRow("resize") << MakeEvent([] {
        return std::make_unique<QResizeEvent>(QSize(50, 20), QSize(40, 20));
    }) << false;
}

void BusyApplicationTest::dropsTheUsersInputOnly() {
    QFETCH(MakeEvent, make);
    QFETCH(bool, input);
    QPushButton button;
    button.show();
    Arrivals arrivals(make()->type());
    button.installEventFilter(&arrivals);

    {
        // From the start, before the cursor says so: a click in the run's first moments would
        // otherwise start something the user did not mean.
        zelva::BusyApplication busy({}, kShortDelay);
        auto event = make();
        QCoreApplication::sendEvent(&button, event.get());
        QCOMPARE(arrivals.count, input ? 0 : 1);

        QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor(), kWaitLimitMs);
        event = make();
        QCoreApplication::sendEvent(&button, event.get());
        QCOMPARE(arrivals.count, input ? 0 : 2);
    }

    auto event = make();
    QCoreApplication::sendEvent(&button, event.get());
    QCOMPARE(arrivals.count, input ? 1 : 3);
}

// The cursor comes with the event loop's turns that a long run takes, not at the start.
void BusyApplicationTest::longRunShowsTheBusyCursorUntilItEnds() {
    {
        zelva::BusyApplication busy({}, kShortDelay);
        QVERIFY(!QApplication::overrideCursor());
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor(), kWaitLimitMs);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // Set once: past the time its timer would take to come again, the cursor is still the
        // busy one, and the run's end below leaves none behind.
        QVERIFY(waitPastTimersOf(kShortDelay));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
}

// A run over before the delay: neither its turns nor the time after it change the cursor.
void BusyApplicationTest::shortRunNeverTouchesTheCursor() {
    {
        zelva::BusyApplication busy({}, std::chrono::hours(1));
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::overrideCursor());
    }
    QVERIFY(!QApplication::overrideCursor());
    { zelva::BusyApplication busy({}, kShortDelay); }
    // Past the moment its cursor was due: a timer the run left behind would have set it.
    QVERIFY(waitPastTimersOf(kShortDelay));
    QVERIFY(!QApplication::overrideCursor());
}

// Esc is the one key heard during a run: it stops the run where it is, and goes no further
// than that either.
void BusyApplicationTest::escapeStopsTheRunAndGoesNoFurther() {
    QPushButton button;
    button.show();
    Arrivals arrivals(QEvent::KeyPress);
    button.installEventFilter(&arrivals);
    int stops = 0;
    zelva::BusyApplication busy([&stops] { ++stops; });
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &space);
    QCOMPARE(stops, 0);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &escape);
    QCOMPARE(stops, 1);
    QCOMPARE(arrivals.count, 0);
}

QTEST_MAIN(BusyApplicationTest)
#include "busy_application_test.moc"
