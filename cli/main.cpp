// zelva-render: the run of "Spustit" from the command line, on an offscreen picture.
//   zelva-render [--trace] [--quiet] [--output FILE] SCRIPT
// The working copy goes to the current directory. --trace prints every drawing call;
// --output writes the picture, also after a failed run (see PictureOutput for where it goes).
// Exit codes: 0 success, 1 a failed run (or a picture that could not be written), 2 a usage
// error. No QCoreApplication: the program then holds no descriptor the user did not give it
// (GLib's would be 3), so /dev/fd/N means the caller's N, and it starts faster.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <span>
#include <string>

#include <QCommandLineParser>
#include <QStringList>

#include "canvas/picture_format.h"
#include "cli/lazy_picture.h"
#include "cli/module_folders.h"
#include "cli/picture_output.h"
#include "cli/progress_bar.h"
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

// Everything else in the program needs memory; printing this does not.
int outOfMemory() {
    std::fputs("zelva-render: Out of memory.\n", stderr);
    return kExitFailure;
}

constexpr char kMoreHelp[] =
    "\n"
    "The picture:\n"
    "  Its format follows the name: .svg is SVG (792 x 766 pixels), .bmp is BMP;\n"
    "  .png, no extension and the standard streams are PNG; any other extension\n"
    "  is a usage error.\n"
    "  \"-\" and /dev/stdout, /dev/stderr, /dev/fd/N are the descriptors already\n"
    "  open. A FIFO or a character device (/dev/null) at the name is written into.\n"
    "  Anything else at the name, a symbolic link included, is replaced by a new\n"
    "  file once the picture is complete: a link is never followed, and a file\n"
    "  replaced keeps its permission bits.\n"
    "  A folder, a socket, a block device or a terminal at the name, the script\n"
    "  itself, the working copy and a folder where no file can be made are refused\n"
    "  before the run, and nothing is written.\n"
    "\n"
    "Progress:\n"
    "  A run that lasts more than a second shows its progress on standard error\n"
    "  when that is a terminal, unless --quiet is given: the pass, the bytes done\n"
    "  of that pass's file (the script, then the working copy) and the rate.\n"
    "\n"
    "Exit status:\n"
    "  0  the run ended and the picture, if asked for, was written\n"
    "  1  the run failed, or the picture was refused or could not be written\n"
    "  2  the command line was wrong\n";

class CommandLine {
public:
    CommandLine() {
        parser_.setApplicationDescription(
            "Runs a zelva turtle script as the \"Spustit\" button does, without a window.\n"
            "The working copy is written to the current directory.");
        parser_.addOption(helpOption_);
        parser_.addOption(versionOption_);
        parser_.addOption(traceOption_);
        parser_.addOption(outputOption_);
        parser_.addOption(quietOption_);
        parser_.addPositionalArgument("script",
                                      "The script file to run. \"-\" is the file named \"-\"; "
                                      "put \"--\" before a name that begins with a dash.");
    }

    // False when the arguments do not parse; usageError() then says why.
    bool parse(int argc, char* argv[]) { return parser_.parse(argumentsByByte(argc, argv)); }

    bool wantsHelp() const { return parser_.isSet(helpOption_); }
    bool wantsVersion() const { return parser_.isSet(versionOption_); }
    bool traces() const { return parser_.isSet(traceOption_); }
    bool quiet() const { return parser_.isSet(quietOption_); }
    std::optional<std::string> outputName() const {
        if (!parser_.isSet(outputOption_)) return std::nullopt;
        return bytesOf(parser_.value(outputOption_));
    }
    std::vector<std::string> scripts() const {
        std::vector<std::string> names;
        for (const QString& name : parser_.positionalArguments()) names.push_back(bytesOf(name));
        return names;
    }

    std::string helpText() const {
        // Without an application object the parser knows no program name.
        return bytesOf(parser_.helpText().replace("<executable_name>", "zelva-render")) + kMoreHelp;
    }
    int usageError(const std::string& problem) const {
        printError(problem + "\n");
        std::fputs(helpText().c_str(), stderr);
        return kExitUsage;
    }
    int usageError() const { return usageError(bytesOf(parser_.errorText())); }

private:
    QCommandLineParser parser_;
    const QCommandLineOption helpOption_{{"h", "help"}, "Print this help and exit."};
    const QCommandLineOption versionOption_{{"v", "version"}, "Print the version and exit."};
    const QCommandLineOption quietOption_{{"q", "quiet"}, "Show no progress."};
    const QCommandLineOption traceOption_{"trace", "Print every drawing call to standard output."};
    const QCommandLineOption outputOption_{
        {"o", "output"}, "Write the picture to <file>, also after a failed run.", "file"};
};

int runCommandLine(int argc, char* argv[]) {
    CommandLine commandLine;
    if (!commandLine.parse(argc, argv)) return commandLine.usageError();
    if (commandLine.wantsHelp()) {
        std::fputs(commandLine.helpText().c_str(), stdout);
        return 0;
    }
    if (commandLine.wantsVersion()) {
        std::puts("zelva-render " ZELVA_VERSION);
        return 0;
    }
    const std::vector<std::string> scripts = commandLine.scripts();
    if (scripts.size() != 1) {
        return commandLine.usageError(scripts.empty() ? "no script given"
                                                      : "only one script can be run");
    }
    // File names are bytes on Linux: the runner gets the name exactly as it was given.
    const std::string& scriptName = scripts.front();

    // Where the picture goes is settled before the run: what is refused is refused before
    // anything is written.
    std::optional<zelva::PictureOutput> output;
    auto format = zelva::PictureFormat::Png;
    if (const auto outputName = commandLine.outputName()) {
        const auto asked = zelva::pictureFormatFor(*outputName);
        if (!asked) {
            return commandLine.usageError("cannot tell the picture's format from " + *outputName +
                                          ": " + zelva::kPictureExtensionsHint);
        }
        format = *asked;
        try {
            output.emplace(*outputName, scriptName);
        } catch (const zelva::PictureRefused& refused) {
            printError(refused.what());
            return kExitFailure;
        }
        if (output->isStandardOutput() && commandLine.traces()) {
            return commandLine.usageError(
                "the trace and the picture cannot both go to standard output");
        }
    }

    zelva::LazyPicture canvas(zelva::pictureModuleFolders(),
                              output && format == zelva::PictureFormat::Svg);
    std::optional<zelva::TracingSurface> tracing;
    if (commandLine.traces()) tracing.emplace(stdout, &canvas);
    zelva::DrawingSurface& surface =
        tracing ? static_cast<zelva::DrawingSurface&>(*tracing) : canvas;

    // Only for a person watching: never into a pipe or a file, nor between trace lines.
    std::optional<zelva::ProgressBar> progress;
    if (!commandLine.quiet() && ::isatty(STDERR_FILENO) &&
        !(commandLine.traces() && ::isatty(STDOUT_FILENO))) {
        progress.emplace(stderr);
    }

    int status = 0;
    zelva::Runner runner;
    try {
        runner.run(scriptName, surface, progress ? &*progress : nullptr);
        if (progress) progress->clear();
    } catch (const zelva::IoError& error) {
        if (progress) progress->clear();
        status = kExitFailure;
        if (tracing) tracing->flush();
        printError(zelva::displayText(error.what()));
    } catch (const std::bad_alloc&) {
        if (progress) progress->clear();
        if (tracing) tracing->flush();
        return outOfMemory();
    } catch (const std::exception& error) {
        if (progress) progress->clear();
        // Not a failure of the run itself: the picture could not be made.
        printError(error.what());
        return kExitFailure;
    }
    if (tracing && !tracing->flush()) {
        printError("cannot write the trace");
        status = kExitFailure;
    }
    if (output) {
        try {
            const std::string picture = canvas.encode(format);
            output->write({reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()});
        } catch (const zelva::IoError& error) {
            printError("cannot write the picture to " + output->name() + ": " +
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
