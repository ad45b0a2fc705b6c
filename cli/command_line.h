// zelva-render's command line, read into what to do: the options it takes and their help.
// Names are kept byte for byte as given (a file name need not be UTF-8). parseCommandLine()
// throws UsageError for a command line that is wrong.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "runner/places/script_place.h"

namespace zelva {

struct RenderRequest {
    enum class Action { Render, Help, Version };
    enum class Explain { None, Text, Json };
    Action action = Action::Render;
    std::string script;                           // "-": standard input
    std::optional<std::string> output;            // --output
    bool trace = false;                           // --trace
    bool quiet = false;                           // --quiet
    bool check = false;                           // --check
    bool fixIts = false;                          // --fix-its
    Explain explain = Explain::None;              // --explain, --explain=json
    ColumnUnit columnUnit = ColumnUnit::Display;  // --column-unit

    bool scriptFromStandardInput() const { return script == "-"; }
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

RenderRequest parseCommandLine(int argc, char* argv[]);

// The text of --help.
std::string renderHelpText();

}  // namespace zelva
