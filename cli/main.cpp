// zelva-render: the run of "Spustit" from the command line, on an offscreen picture.
//   zelva-render [--trace] [--output FILE.png] SCRIPT
// The working copy goes to the current directory. --trace prints every drawing call;
// --output writes the picture as PNG, also after a failed run. Exit codes: 0 success,
// 1 a failed run (or a picture that could not be written), 2 a usage error.
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "cli/lazy_picture.h"
#include "cli/module_folders.h"
#include "cli/picture_output.h"
#include "runner/call_trace.h"
#include "runner/io_error.h"
#include "runner/runner.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The arguments as the parser sees them: one character for each byte (Latin-1), so that a
// file name that is not UTF-8 comes back from the parser byte for byte with bytesOf().
QStringList argumentsByByte(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLatin1(argv[i]));
    return arguments;
}

std::string bytesOf(const QString& argument) { return argument.toLatin1().toStdString(); }

// Messages name files by the bytes the user gave, whatever their encoding.
void printError(const std::string& message) {
    const std::string line = "zelva-render: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int usageError(const QCommandLineParser& parser, const QString& problem) {
    printError(bytesOf(problem) + "\n");
    std::fputs(qPrintable(parser.helpText()), stderr);
    return kExitUsage;
}

// Everything in the one process a run needs memory for; printing this does not.
int outOfMemory() {
    std::fputs("zelva-render: Out of memory.\n", stderr);
    return kExitFailure;
}

int runCommandLine(int argc, char* argv[]) {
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

    if (!parser.parse(argumentsByByte(argc, argv))) return usageError(parser, parser.errorText());
    if (parser.isSet("help")) parser.showHelp(0);
    if (parser.isSet("version")) parser.showVersion();
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        return usageError(parser,
                          positional.isEmpty() ? "no script given" : "only one script can be run");
    }
    // File names are bytes on Linux: the runner gets the name exactly as it was given.
    const std::string scriptName = bytesOf(positional.front());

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
        printError(zelva::displayText(error.what()));
    } catch (const std::bad_alloc&) {
        if (tracing) tracing->flush();
        return outOfMemory();
    } catch (const std::exception& error) {
        // Not a failure of the run itself: the picture could not be made.
        printError(error.what());
        return kExitFailure;
    }
    if (tracing && !tracing->flush()) {
        printError("cannot write the trace");
        status = kExitFailure;
    }
    if (parser.isSet(outputOption)) {
        const std::string outputName = bytesOf(parser.value(outputOption));
        try {
            zelva::writePicture(outputName, canvas.encodePng());
        } catch (const zelva::IoError& error) {
            printError("cannot write the picture to " + outputName + ": " +
                       zelva::displayText(error.what()));
            status = kExitFailure;
        } catch (const std::bad_alloc&) {
            return outOfMemory();
        } catch (const std::exception& error) {
            printError(error.what());
            status = kExitFailure;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Past a file size limit (ulimit -f) a write then fails with EFBIG and the run reports
    // "Disk full." instead of being killed by the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return runCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    }
}
