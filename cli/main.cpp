// zelva-render: the run of "Spustit" from the command line, on an offscreen picture.
//   zelva-render [--trace] [--output FILE.png] SCRIPT
// The working copy goes to the current directory. --trace prints every drawing call;
// --output writes the picture as PNG, also after a failed run. Exit codes: 0 success,
// 1 a failed run (or a picture that could not be written), 2 a usage error.
#include <cstdio>
#include <optional>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include "cli/lazy_picture.h"
#include "cli/module_folders.h"
#include "runner/call_trace.h"
#include "runner/io_error.h"
#include "runner/runner.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int usageError(const QCommandLineParser& parser, const QString& problem) {
    std::fprintf(stderr, "zelva-render: %s\n\n%s", qPrintable(problem),
                 qPrintable(parser.helpText()));
    return kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zelva-render");
    QCoreApplication::setApplicationVersion(ZELVA_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs a zelva turtle script as the \"Spustit\" button does, without a window.\n"
        "The working copy is written to the current directory.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption traceOption("trace", "Print every drawing call to standard output.");
    const QCommandLineOption outputOption({"o", "output"}, "Write the picture to <file> as PNG.",
                                          "file");
    parser.addOption(traceOption);
    parser.addOption(outputOption);
    parser.addPositionalArgument("script", "The script file to run.");

    if (!parser.parse(QCoreApplication::arguments())) return usageError(parser, parser.errorText());
    if (parser.isSet("help")) parser.showHelp(0);
    if (parser.isSet("version")) parser.showVersion();
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        return usageError(parser,
                          positional.isEmpty() ? "no script given" : "only one script can be run");
    }
    // File names are bytes on Linux: hand the runner the name exactly as it was given.
    const std::string scriptName = QFile::encodeName(positional.front()).toStdString();

    zelva::LazyPicture canvas(zelva::pictureModuleFolders());
    std::optional<zelva::TracingSurface> tracing;
    if (parser.isSet(traceOption)) tracing.emplace(stdout, &canvas);
    zelva::DrawingSurface& surface =
        tracing ? static_cast<zelva::DrawingSurface&>(*tracing) : canvas;

    int status = 0;
    zelva::Runner runner;
    try {
        runner.run([&](const std::string&) { return scriptName; }, surface);
    } catch (const zelva::IoError& error) {
        status = kExitFailure;
        if (tracing) tracing->flush();
        std::fprintf(stderr, "zelva-render: %s\n", zelva::displayText(error.what()).c_str());
    } catch (const std::exception& error) {
        // Not a failure of the run itself: the picture could not be made.
        std::fprintf(stderr, "zelva-render: %s\n", error.what());
        return kExitFailure;
    }
    if (tracing && !tracing->flush()) {
        std::fprintf(stderr, "zelva-render: cannot write the trace\n");
        status = kExitFailure;
    }
    if (parser.isSet(outputOption)) {
        try {
            canvas.save(QFile::encodeName(parser.value(outputOption)).toStdString());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "zelva-render: %s\n", error.what());
            status = kExitFailure;
        }
    }
    return status;
}
