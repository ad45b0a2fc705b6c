// Start-up options, for unattended use only (tests, benchmarks, screenshots): a user starting
// the program gives none, and the window offers no other command line.
//   --script FILE   every run takes FILE as if it had been confirmed in the file dialog, which
//                   is not shown; a relative FILE is taken from the current directory at
//                   start-up. As with the dialog, the current directory becomes FILE's folder.
//   --run-once      presses "Spustit" once as soon as the window is on screen, then ends the
//                   program: exit status 0 when the run went through; 1 when it failed, with
//                   the error box's text on standard error instead of the box. Nothing else
//                   is printed.
// Anything else on the command line is refused (exit status 2).
#pragma once

#include <optional>
#include <string>

#include <QStringList>

namespace zelva {

struct StartOptions {
    std::optional<std::string> script;  // an absolute name
    bool runOnce = false;
};

// Throws std::invalid_argument with the problem when the arguments are not understood.
StartOptions parseStartOptions(const QStringList& arguments);

}  // namespace zelva
