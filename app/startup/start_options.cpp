/*
 * Reads the command line into a StartOptions and supplies the help text for the same options.
 * Parsing goes in stages: syntax first, then help or version, which end it early, then the number
 * of scripts, the combinations of options, and the name itself. A refusal is thrown as
 * std::invalid_argument, which main() prints before it ends with the usage status.
 */
#include "app/startup/start_options.h"

#include <stdexcept>

#include <QCommandLineParser>

#include "frontend/argument_bytes.h"
#include "frontend/language_help.h"
#include "runner/files/file_name.h"

namespace zelva {

StartOptions parseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-reverse" is one unknown option, not six unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The value name makes this option take a value, as "--script FILE" or "--script=FILE"; the
    // options declared without one are plain flags.
    const QCommandLineOption scriptOption(QStringLiteral("script"), QString(),
                                          QStringLiteral("file"));
    const QCommandLineOption watchOption(QStringList{QStringLiteral("w"), QStringLiteral("watch")});
    const QCommandLineOption runOnceOption(QStringLiteral("run-once"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({scriptOption, watchOption, runOnceOption, helpOption, versionOption});
    // Failure comes back as a return value, unlike with process(), which would print and exit by
    // itself. This runs before the help check, so "--help --bogus" is refused rather than answered
    // with the help.
    if (!parser.parse(arguments)) throw std::invalid_argument(bytesOf(parser.errorText()));

    StartOptions options;
    options.help = parser.isSet(helpOption);
    options.version = parser.isSet(versionOption);
    // Leaves before the checks on scripts, so "--help a b" and "--version --watch" are still
    // answered; script, watch and runOnce then keep their defaults.
    if (options.help || options.version) return options;

    QStringList scripts = parser.positionalArguments();
    // Both ways of naming a script end in one list, so a single count covers them: "--script=a b"
    // gives [a, b] and is refused. A repeated --script adds only its last value.
    if (parser.isSet(scriptOption)) scripts.prepend(parser.value(scriptOption));
    if (scripts.size() > 1) throw std::invalid_argument("only one script can be given");
    options.watch = parser.isSet(watchOption);
    options.runOnce = parser.isSet(runOnceOption);
    if (scripts.isEmpty()) {
        if (options.watch) throw std::invalid_argument("--watch needs a script");
        if (options.runOnce) throw std::invalid_argument("--run-once needs a script");
        return options;
    }
    // Reached only with a script: without one, either option has already been refused above,
    // --watch first when both are given.
    if (options.watch && options.runOnce) {
        throw std::invalid_argument("--watch and --run-once exclude each other");
    }
    const std::string given = bytesOf(scripts.front());
    if (given.empty()) throw std::invalid_argument("the script's name is empty");
    // As the dialog reports a choice: absolute, since the run changes the current folder.
    options.script = absoluteName(given);
    // Kept as typed for main(), which hands it to the printing of an unattended run's warnings;
    // the absolute name would not match what was typed.
    options.scriptAsGiven = given;
    return options;
}

// The options and the menu, before the lines on the language.
static QString optionsHelp() {
    // The exit statuses listed here are those main() returns, and the option names are those
    // declared in parseStartOptions(): a change to either has to be repeated in this text.
    return QStringLiteral(
        "Usage: zelva [OPTIONS] [SCRIPT]\n"
        "Draws turtle graphics from script files. \"Spustit\" asks for a script and\n"
        "runs it. With SCRIPT, the window runs it as soon as it is on screen, as if it\n"
        "had been chosen with \"Spustit\": a failure shows an error box.\n"
        "\n"
        "Options:\n"
        "  --script FILE  The script to run, the same as SCRIPT. For a name that begins\n"
        "                 with a dash, write --script=FILE or -- FILE.\n"
        "  -w, --watch    Run the script again whenever it is saved, on a white picture\n"
        "                 (\"Run again when the script changes\"); a failure is shown at\n"
        "                 the bottom of the picture instead of in an error box.\n"
        "  --run-once     Run the script once and exit, for unattended use (tests,\n"
        "                 benchmarks, screenshots): a failure is printed as\n"
        "                 \"zelva: MESSAGE\" on standard error instead of an error box,\n"
        "                 and the warnings as zelva-render prints them\n"
        "                 (\"SCRIPT:LINE:COLUMN: warning: TEXT\", SCRIPT as given).\n"
        "  -h, --help     Show this help and exit.\n"
        "  -v, --version  Show the version and exit.\n"
        "\n"
        "A right click on the picture opens a menu:\n"
        "  Run again (F5)   Run the last script again; while stepping, Run the rest.\n"
        "  Step (F10)       Run the last script one command at a time on a white\n"
        "                   picture, the turtle shown as an arrow.\n"
        "  Run slowly       Step by itself, 1, 3, 10 or 30 commands a second.\n"
        "  Stop (Esc)       Stop a run or the steps where they are.\n"
        "  Run again when the script changes\n"
        "  Show commands    The commands of the last run, their places in the script,\n"
        "                   what each did and its warnings.\n"
        "  Clear picture (Ctrl+L), Save picture as... (Ctrl+S)\n"
        "A run with warnings shows the first at the bottom of the picture; a click\n"
        "there shows the commands. Dropping a script file on the window runs it.\n"
        "\n"
        "Qt's own settings come from its environment variables, not from the command\n"
        "line: QT_QPA_PLATFORM (xcb, wayland, offscreen), QT_SCALE_FACTOR,\n"
        "QT_STYLE_OVERRIDE, QT_QPA_PLATFORMTHEME and the others Qt documents.\n"
        "\n"
        "Exit status: 0 when the window was closed or the --run-once run went through,\n"
        "1 when the --run-once run failed or the help or version could not be written,\n"
        "2 for a usage error.\n");
}

QString startOptionsHelp() {
    // The options text already ends with a newline, so the one added here leaves an empty line
    // before the language part.
    return optionsHelp() + QLatin1Char('\n') + QLatin1String(kLanguageHelp);
}

}  // namespace zelva
