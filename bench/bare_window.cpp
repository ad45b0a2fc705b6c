// bare-window: the least a Qt window of zelva's kind costs, which `zelva --run-once` is measured
// against: a QApplication, a 792 x 766 window titled "Form1" at (0, 0) with one button,
// "Spustit", where zelva has it, shown, and the program quits once the window has been painted
// on the screen for the first time, as `zelva --run-once` ends once its picture is on screen.
// It draws nothing of its own and reads no file.
//   bare-window
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

// Quits once its first paint has gone to the screen: Qt puts the painted window on the screen
// before it returns to the event loop.
class FirstPaintQuits : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstPaintQuits window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.move(0, 0);
    window.resize(792, 766);
    QPushButton button(QStringLiteral("Spustit"), &window);
    button.setGeometry(288, 8, 75, 25);
    window.show();
    return QApplication::exec();
}
