// The window on a screen that Qt scales by two (QT_SCALE_FACTOR=2, set by the test's
// definition): the picture keeps the window's own 792 x 766 pixels, so the turtle starts at
// (400, 400) of the window as on any screen, and the picture is drawn over the whole window at
// the device's pixels. The picture itself is the one zelva-render makes, also when saved.
#include <optional>
#include <string>

#include <QtTest>

#include "app/window/main_window.h"
#include "canvas/raster_canvas.h"
#include "tests/support/window_fixture.h"

using zelva::MainWindow;
using zelva::test::WindowFixture;

class WindowScalingTest : public QObject {
    Q_OBJECT

private slots:
    void thePictureFillsTheScaledWindow();
};

void WindowScalingTest::thePictureFillsTheScaledWindow() {
    WindowFixture window;
    QVERIFY(window.open(WindowFixture::Wait::Exposed));
    MainWindow& form = window.form();
    QCOMPARE(form.devicePixelRatioF(), 2.0);

    // Up from (400, 400) to (400, 300), then right to (700, 300).
    const std::string script = window.scratch().write("s.txt", "x n(1) d(100) hz(90) d(300)");
    QCOMPARE(form.runScriptFile(script), std::nullopt);

    QCOMPARE(form.picture().size(), zelva::kClientSize);
    QCOMPARE(form.picture().pixelColor(400, 350), QColor(Qt::black));

    const QImage shown = form.grab().toImage();
    QCOMPARE(shown.size(), zelva::kClientSize * 2);
    // Device pixels: twice the window's own.
    QCOMPARE(shown.pixelColor(800, 700), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(1200, 600), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(1200, 700), QColor(Qt::white));
}

QTEST_MAIN(WindowScalingTest)
#include "window_scaling_test.moc"
