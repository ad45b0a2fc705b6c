// zelva-render's main(): everything else is the zelva_cli library (see render_command.h).
// No QCoreApplication: the program then holds no descriptor the user did not give it (GLib's
// would be 3) but the stand-ins for closed standard ones, so /dev/fd/N means the caller's N, and
// it starts faster.
#include <csignal>

#include "cli/render_command.h"

int main(int argc, char* argv[]) {
    // Past a file size limit (ulimit -f) a write then fails with EFBIG and the run reports
    // "Disk full." instead of being killed by the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    return zelva::runCommandLine(argc, argv);
}
