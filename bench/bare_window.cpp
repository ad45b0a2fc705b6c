// bare-window: the least a Qt window of zelva's kind costs, which `zelva --run-once` is measured
// against: a QApplication, a 792 x 766 window titled "Form1" at (0, 0) with one button,
// "Spustit", where zelva has it, shown, and the program quits from the event loop's first turn.
// It draws nothing and reads no file.
//   bare-window
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.move(0, 0);
    window.resize(792, 766);
    QPushButton button(QStringLiteral("Spustit"), &window);
    button.setGeometry(288, 8, 75, 25);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
