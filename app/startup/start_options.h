// The command line of zelva: `zelva [OPTIONS] [SCRIPT]`, read before any window exists, so
// that --help and --version work without a display. Every argument is zelva's: Qt's own
// settings come from its environment variables. Names are kept as the bytes the user typed.
// parseStartOptions() throws std::invalid_argument with the problem for a usage error.
#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QStringList>

namespace zelva {

struct StartOptions {
    std::optional<std::string> script;  // made absolute against the current folder at start
    std::string scriptAsGiven;          // the name as typed, for messages about the script
    bool watch = false;                 // run again whenever the script changes
    bool runOnce = false;               // run once, report on standard error, exit
    bool help = false;
    bool version = false;
};

// `arguments` as argumentsByByte() makes them (frontend/argument_bytes.h), the program's name
// first.
StartOptions parseStartOptions(const QStringList& arguments);

// What --help prints: the options, the menu, and last the lines on the language that
// zelva-render's help ends with too (frontend/language_help.h).
QString startOptionsHelp();

}  // namespace zelva
