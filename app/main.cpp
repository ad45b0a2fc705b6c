// zelva: the desktop program. Starts the application, shows the window ("Form1") and waits for
// presses of "Spustit" until the window is closed. See start_options.h for the options that
// unattended runs use.
#include <cstdio>
#include <functional>
#include <stdexcept>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

#include "app/main_window.h"
#include "app/start_options.h"

namespace {

constexpr int kExitRunFailed = 1;
constexpr int kExitUsage = 2;

// Runs `action` once the window has been put on screen, so that an unattended run draws on a
// visible window as a click would. Gives up waiting after a few seconds and runs it anyway.
void whenOnScreen(QWidget& window, std::function<void()> action) {
    auto* poll = new QTimer(&window);
    poll->setInterval(10);
    const QDeadlineTimer patience(5000);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, patience, action] {
        const QWindow* handle = window.windowHandle();
        if (!(handle && handle->isExposed()) && !patience.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("zelva"));

    zelva::StartOptions options;
    try {
        options = zelva::parseStartOptions(QCoreApplication::arguments());
    } catch (const std::invalid_argument& problem) {
        std::fprintf(stderr, "zelva: %s\n", problem.what());
        return kExitUsage;
    }

    zelva::MainWindow window;
    if (options.script) {
        window.setScriptChooser([script = *options.script](const std::string&) { return script; });
    }
    window.show();

    if (options.runOnce) {
        whenOnScreen(window, [&window] {
            const auto failure = window.runCommand();
            if (failure) std::fprintf(stderr, "zelva: %s\n", qPrintable(*failure));
            QCoreApplication::exit(failure ? kExitRunFailed : 0);
        });
    }
    return QApplication::exec();
}
