#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include "frontend/argument_bytes.h"

namespace zelva {

namespace {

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

struct Parser {
    Parser() {
        parser.setApplicationDescription(
            "Runs a zelva turtle script as the \"Spustit\" button does, without a window.\n"
            "The working copy is written to the current directory.");
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(trace);
        parser.addOption(output);
        parser.addOption(quiet);
        parser.addPositionalArgument("script",
                                     "The script file to run. \"-\" is the file named \"-\"; "
                                     "put \"--\" before a name that begins with a dash.");
    }

    QCommandLineParser parser;
    const QCommandLineOption help{{"h", "help"}, "Print this help and exit."};
    const QCommandLineOption version{{"v", "version"}, "Print the version and exit."};
    const QCommandLineOption quiet{{"q", "quiet"}, "Show no progress."};
    const QCommandLineOption trace{"trace", "Print every drawing call to standard output."};
    const QCommandLineOption output{
        {"o", "output"}, "Write the picture to <file>, also after a failed run.", "file"};
};

}  // namespace

RenderRequest parseCommandLine(int argc, char* argv[]) {
    Parser options;
    QCommandLineParser& parser = options.parser;
    if (!parser.parse(argumentsByByte(argc, argv))) throw UsageError(bytesOf(parser.errorText()));
    RenderRequest request;
    if (parser.isSet(options.help)) {
        request.action = RenderRequest::Action::Help;
        return request;
    }
    if (parser.isSet(options.version)) {
        request.action = RenderRequest::Action::Version;
        return request;
    }
    const QStringList scripts = parser.positionalArguments();
    if (scripts.size() != 1) {
        throw UsageError(scripts.empty() ? "no script given" : "only one script can be run");
    }
    request.script = bytesOf(scripts.front());
    if (parser.isSet(options.output)) request.output = bytesOf(parser.value(options.output));
    request.trace = parser.isSet(options.trace);
    request.quiet = parser.isSet(options.quiet);
    return request;
}

std::string renderHelpText() {
    // Without an application object the parser knows no program name.
    return bytesOf(Parser().parser.helpText().replace("<executable_name>", "zelva-render")) +
           kMoreHelp;
}

}  // namespace zelva
