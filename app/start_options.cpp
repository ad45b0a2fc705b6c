/*
 * Turns the command line into a StartOptions: parses it, refuses stray arguments, then copies the
 * two options out, reporting a refusal by throwing std::invalid_argument.
 */
#include "app/start_options.h"

#include <filesystem>
#include <stdexcept>

#include <QCommandLineParser>
#include <QFile>

namespace zelva {

StartOptions parseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption scriptOption(QStringLiteral("script"), QString(),
                                          QStringLiteral("file"));
    const QCommandLineOption runOnceOption(QStringLiteral("run-once"));
    parser.addOption(scriptOption);
    parser.addOption(runOnceOption);
    // parse() returns false on an error, where process() would print and end the program, so what
    // a refusal leads to is left to the caller.
    if (!parser.parse(arguments)) throw std::invalid_argument(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty()) {
        throw std::invalid_argument("unexpected argument: " +
                                    parser.positionalArguments().front().toStdString());
    }

    StartOptions options;
    options.runOnce = parser.isSet(runOnceOption);
    if (parser.isSet(scriptOption)) {
        // File names are bytes: keep them as given, only made absolute as the dialog's are.
        const std::string given = QFile::encodeName(parser.value(scriptOption)).toStdString();
        // "--script=" counts as set with an empty value, so isSet() alone does not prove that a
        // name was given.
        if (given.empty()) throw std::invalid_argument("--script needs a file name");
        options.script = std::filesystem::absolute(given).string();
    }
    return options;
}

}  // namespace zelva
