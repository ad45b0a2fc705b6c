/*
 * Turns the arguments of zelva-render into a RenderRequest, and builds its help text.
 * parseCommandLine() first rewrites the --explain=... forms that Qt's parser cannot take, lets the
 * parser split the rest, and then copies the options into the request, checking what Qt does not:
 * the number of scripts and the column unit. Wrong usage leaves as a UsageError, while help and
 * version are only noted as actions for the caller to carry out. The option definitions in Parser
 * serve both parsing and the help, so the two cannot list different options.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include "frontend/argument_bytes.h"
#include "frontend/language_help.h"
#include "runner/drawing/picture_size.h"

namespace zelva {

namespace {

// Used both for the rewritten argument and for the option it must match, so the two have to stay
// one constant.
constexpr char kExplainJson[] = "explain-json";

// The parser knows no option whose value may be left out, so "--explain=json" becomes an
// option of its own here (before "--" only: after it, every argument is a script).
QStringList withExplainSpelledOut(QStringList arguments) {
    // Starts at 1 because the first argument is the program's name. Other values, such as
    // --explain=xml, are left alone, and the parser then reports them as an error, since --explain
    // takes no value.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--") break;
        if (arguments[i] == "--explain=json") arguments[i] = QString("--") + kExplainJson;
        if (arguments[i] == "--explain=text") arguments[i] = "--explain";
    }
    return arguments;
}

// The picture's size is filled in from picture_size.h (renderHelpText()).
constexpr char kMoreHelp[] =
    "\n"
    "The picture:\n"
    "  Its format follows the name: .svg is SVG (%WIDTH% x %HEIGHT% pixels), .bmp is BMP;\n"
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
    "Warnings:\n"
    "  Every run looks for slips that make a script draw something else than it\n"
    "  seems to say (a number that reads 0, a byte the cleaning drops inside a\n"
    "  number, a command letter that does not run, a number that wraps, nothing\n"
    "  drawn, ...) and prints each on standard error, unless --quiet is given:\n"
    "    FILE:LINE:COL: warning: TEXT\n"
    "  LINE and COL count from 1 in the script as written. COL counts screen\n"
    "  columns, as the GNU Coding Standards ask and Emacs counts: a character\n"
    "  takes its display width (2 for a wide East Asian character, 0 for a\n"
    "  combining mark, 2 for a control character, which editors show as ^X), a tab\n"
    "  reaches the next multiple of 8, and a byte that is not UTF-8 takes 1.\n"
    "  --column-unit=byte counts bytes instead, as Vim does. A byte order mark\n"
    "  is part of no column. The listing counts columns the same way. After 100,\n"
    "  one line says how many more there were. The script from standard input is\n"
    "  called <stdin>.\n"
    "\n"
    "The listing:\n"
    "  --explain prints one line per command run: the place of its letter, the\n"
    "  bytes it consumed as written, its numbers, the turtle after it (client\n"
    "  pixels, heading, pen, colour), the line it drew and its warnings; then the\n"
    "  warnings about the whole run. --explain=json prints the same as one JSON\n"
    "  object per line; bytes that are not UTF-8 are the code points U+DC80 to\n"
    "  U+DCFF (as Python's \"surrogateescape\").\n"
    "\n"
    "Exit status:\n"
    "  0  the run ended and the picture, if asked for, was written\n"
    "  1  the run failed, or the picture was refused or could not be written, or\n"
    "     the trace, the listing, the help or the version could not be written,\n"
    "     or with --check the warnings\n"
    "  2  the command line was wrong\n"
    "  3  with --check: the run ended as for 0, with warnings\n";

// Keeps the Qt parser together with the option objects, because the same objects that are
// registered here are later handed to isSet() and value() to ask about them. The constructor's
// body runs after all the members are initialised, so it can add options declared below it. The
// order of the addOption() calls is the order in which the help lists them.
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
        parser.addOption(check);
        parser.addOption(fixIts);
        parser.addOption(explain);
        parser.addOption(columnUnit);
        // Hidden because users are told to write --explain=json, which the description of
        // --explain covers. Parsing still accepts the option. The flag must be set before
        // addOption(), which stores a copy.
        explainJson.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(explainJson);
        parser.addPositionalArgument("script",
                                     "The script file to run; \"-\" reads it from standard input "
                                     "(\"./-\" is the file named \"-\"). Put \"--\" before a "
                                     "name that begins with a dash.");
    }

    QCommandLineParser parser;
    const QCommandLineOption help{{"h", "help"}, "Print this help and exit."};
    const QCommandLineOption version{{"v", "version"}, "Print the version and exit."};
    const QCommandLineOption quiet{{"q", "quiet"}, "Show no progress and no warnings."};
    const QCommandLineOption check{
        "check",
        "Print the warnings and exit 3 when there are any; write no picture unless --output "
        "is given."};
    const QCommandLineOption fixIts{
        "fix-its",
        "Print after each warning the edits that do what it advises (fix-it hints); columns "
        "in bytes, as tools that apply them count, unless --column-unit says otherwise."};
    const QCommandLineOption explain{
        "explain",
        "Print every command run, with its place, bytes and effect (--explain=json: "
        "as JSON, one object per line)."};
    // Not const like the others, since the constructor sets a flag on it.
    QCommandLineOption explainJson{kExplainJson, "The listing as JSON."};
    // The last argument names the value, and having that name is what makes the option take one.
    // Without it, --column-unit=byte would be an error.
    const QCommandLineOption columnUnit{
        "column-unit",
        "Count the columns of warnings and of the listing in <unit>: display (the default: "
        "screen columns, a tab to the next multiple of 8) or byte (for Vim).",
        "unit"};
    const QCommandLineOption trace{"trace", "Print every drawing call to standard output."};
    const QCommandLineOption output{
        {"o", "output"}, "Write the picture to <file>, also after a failed run.", "file"};
};

}  // namespace

RenderRequest parseCommandLine(int argc, char* argv[]) {
    Parser options;
    QCommandLineParser& parser = options.parser;
    // parse() only reports failure, where Qt's process() would print a message and exit by itself;
    // the caller thus decides on output and exit status. An unknown option is an error even next
    // to --help, because this comes before the help is looked at.
    if (!parser.parse(withExplainSpelledOut(argumentsByByte(argc, argv))))
        throw UsageError(bytesOf(parser.errorText()));
    RenderRequest request;
    // Help and version are settled before the scripts are counted, so neither needs a script. With
    // both given, help wins. The rest of the request keeps its initial values.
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
    // If the option is repeated, value() gives the last one: "-o a.png -o b.svg" writes to b.svg.
    // Without the option, request.output is not touched.
    if (parser.isSet(options.output)) request.output = bytesOf(parser.value(options.output));
    request.trace = parser.isSet(options.trace);
    request.quiet = parser.isSet(options.quiet);
    request.check = parser.isSet(options.check);
    // The comparison is exact, so "Byte" is refused. "display" assigns nothing and leaves the
    // request's initial unit in place.
    if (parser.isSet(options.columnUnit)) {
        const QString unit = parser.value(options.columnUnit);
        if (unit == "byte") {
            request.columnUnit = ColumnUnit::Byte;
        } else if (unit != "display") {
            throw UsageError("--column-unit takes \"display\" or \"byte\", not \"" + bytesOf(unit) +
                             "\"");
        }
    }
    request.fixIts = parser.isSet(options.fixIts);
    // Fix-it hints are applied by tools that count bytes, as Clang's are: their columns, and
    // the warnings' with them, are bytes unless asked otherwise.
    if (request.fixIts && !parser.isSet(options.columnUnit)) request.columnUnit = ColumnUnit::Byte;
    // Tested first, so JSON wins when both forms are given, in whichever order.
    if (parser.isSet(options.explainJson)) {
        request.explain = RenderRequest::Explain::Json;
    } else if (parser.isSet(options.explain)) {
        request.explain = RenderRequest::Explain::Text;
    }
    return request;
}

// Joins three parts: Qt's own list of usage and options, the text of kMoreHelp, and, after a blank
// line, the help on the language. The Parser made here is used only for its definitions and parses
// nothing.
std::string renderHelpText() {
    QString more = QString::fromLatin1(kMoreHelp);
    // The placeholders are filled from the same constants that set the canvas size, so "%WIDTH% x
    // %HEIGHT%" reads "792 x 766". A placeholder renamed in kMoreHelp must be renamed here too, or
    // it is printed as it stands.
    more.replace("%WIDTH%", QString::number(kPictureWidth))
        .replace("%HEIGHT%", QString::number(kPictureHeight));
    // Without an application object the parser knows no program name.
    return bytesOf(Parser().parser.helpText().replace("<executable_name>", "zelva-render")) +
           bytesOf(more) + "\n" + kLanguageHelp;
}

}  // namespace zelva
