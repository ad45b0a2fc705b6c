// zelva: the desktop program. Reads the command line (start_options.h), then shows the window
// ("Form1"), runs the script given on it once the window is on screen (with --run-once: at
// once, ending once the picture is on screen), and waits for presses of "Spustit" until the
// window is closed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <QApplication>
#include <QTimer>

#include "app/startup/on_screen.h"
#include "app/startup/start_options.h"
#include "app/startup/user_language.h"
#include "app/startup/window_manager_close.h"
#include "app/window/main_window.h"
#include "frontend/argument_bytes.h"
#include "runner/diagnostics/warning_lines.h"
#include "runner/places/text_quoting.h"
#include "runner/processor/kernel_level.h"

namespace {

constexpr int kExitRunFailed = 1;
constexpr int kExitUsage = 2;

// Ends the program with a message and exit status 1; printing it needs no memory.
int failed(const char* message) {
    // Quoted: a message can name a file, and a file's name can hold a line break or an escape.
    std::fprintf(stderr, "zelva: %s\n", zelva::quoted(message, zelva::Quoting::Message).c_str());
    return kExitRunFailed;
}

// --help and --version go out whole, or the program says that they could not.
int printOut(const char* text, const char* what) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zelva: cannot write the %s\n", what);
        return kExitRunFailed;
    }
    return 0;
}

// The window handles what a run or a save can throw. Anything else that comes out of an
// event handler would otherwise unwind through Qt's event loop, which is not built for it:
// the program ends with a message instead of an abort.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            std::exit(failed("Out of memory."));
        } catch (const std::exception& error) {
            std::exit(failed(error.what()));
        }
    }
};

// An unattended run's warnings on standard error, as zelva-render prints them: against the
// script's name as typed, the first ones, then how many more there were; or, after a run that
// went well, why there are none to show.
void printWarnings(const std::string& script, const zelva::RunInsight* insight) {
    if (!insight) return;
    using Missing = zelva::RunInsight::Missing;
    const auto shown = [](const std::string& text) {
        return zelva::quoted(text, zelva::Quoting::Message);
    };
    std::string lines;
    if (insight->missing == Missing::Unreadable) {
        lines += "zelva: " + shown(script) +
                 ": the warnings could not be placed: " + shown(insight->failure.toStdString()) +
                 "\n";
    } else if (insight->missing == Missing::ScriptChanged) {
        lines +=
            "zelva: " + shown(script) + " changed during the run: its warnings are not shown\n";
    }
    for (const zelva::Warning& warning : insight->warnings)
        lines += zelva::warningLines(script, warning);
    if (insight->warningCount > insight->warnings.size())
        lines += zelva::moreWarningsLine("zelva", insight->warningCount - insight->warnings.size());
    std::fwrite(lines.data(), 1, lines.size(), stderr);
}

// Qt starts threads of its own as the window is made (the accessibility bridge's D-Bus
// connection, say), and waits for ever for one that the system could not start: short of
// memory for its stack under `ulimit -v`, or over a limit on processes. Better to say so at once.
void checkThreadsCanStart() {
    std::thread([] {}).join();
}

int run(int argc, char* argv[]) {
    // Past a file size limit a write then fails with "Disk full." instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // Before any window: --help and --version need no display.
    zelva::StartOptions options;
    try {
        options = zelva::parseStartOptions(zelva::argumentsByByte(argc, argv));
    } catch (const std::invalid_argument& problem) {
        std::fprintf(stderr, "zelva: %s\nTry zelva --help\n",
                     zelva::quoted(problem.what(), zelva::Quoting::Message).c_str());
        return kExitUsage;
    }
    if (options.help) return printOut(qPrintable(zelva::startOptionsHelp()), "help");
    if (options.version) return printOut("zelva " ZELVA_VERSION "\n", "version");
    // A kernel the processor lacks ends the program before the window, not within a run.
    try {
        zelva::kernelLevel();
    } catch (const zelva::KernelChoiceError& problem) {
        return failed(problem.what());
    }

    // Qt gets the program's name alone: every argument typed is zelva's, and an option of Qt's
    // (-reverse, -platform) can be a script's name.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    Application app(qtArgc, qtArgv);
    QGuiApplication::setDesktopFileName(QStringLiteral("zelva"));
    zelva::installTranslation();
    try {
        checkThreadsCanStart();
    } catch (const std::system_error& error) {
        return failed(("cannot start a thread: " + error.code().message()).c_str());
    }

    zelva::MainWindow window;
    const zelva::WindowManagerClose closeOverModals(window,
                                                    [&window] { window.closeWithModals(); });
    // Nobody hovers over an unattended run's lines or opens its listing: it prints the warnings.
    if (options.runOnce) window.setInsightScope(zelva::InsightScope::WarningsOnly);
    // From the first run on: its failure too is shown without a box.
    window.setWatching(options.watch);
    window.show();

    if (options.script && !options.runOnce) {
        // Drawn on a visible window, as a click would.
        zelva::whenOnScreen(window, [&window, &options] { window.openScript(*options.script); });
    } else if (options.script) {
        // An unattended run starts at once, without waiting for the window system to put the
        // window on screen: the run's turns show it, and whatever is drawn by then, as soon as
        // it is. The program ends once the picture is on screen. Waiting for the window first
        // cost a round trip to the display and a second paint, each a good part of a short
        // run's time.
        QTimer::singleShot(0, &window, [&window, &options] {
            const auto failure = window.runScriptFile(*options.script);
            if (failure) failed(failure->toStdString().c_str());
            printWarnings(options.scriptAsGiven, window.waitForInsight().get());
            zelva::whenOnScreen(
                window, [failure] { QCoreApplication::exit(failure ? kExitRunFailed : 0); });
        });
    }
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return failed("Out of memory.");
    } catch (const std::exception& error) {
        return failed(error.what());
    }
}
