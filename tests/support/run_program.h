// Running a program for a test: its exit status and everything it printed. Options drop root
// rights (permission tests mean nothing to root), set a file size limit with SIGXFSZ ignored,
// so that writes past it fail the way a full disk does, or with SIGXFSZ at its default as a
// shell's `ulimit -f` leaves it, and limit the address space (`ulimit -v`).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelva::test {

struct ProgramResult {
    int exitCode = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
    long peakRssKb = 0;  // the most memory the program ever had resident
};

struct RunOptions {
    std::string cwd;                     // empty: the test's current folder
    bool unprivileged = false;           // run as nobody when we are root
    long fileSizeLimitBytes = -1;        // RLIMIT_FSIZE, with SIGXFSZ ignored
    bool defaultFileSizeSignal = false;  // with the limit, SIGXFSZ at its default instead
    long addressSpaceLimitBytes = -1;    // RLIMIT_AS
    // Standard input: a pipe that gets these bytes, then its end; none: the test's own.
    std::optional<std::string> input;
};

ProgramResult runProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// True when tests run as root, so that rights must be dropped to be tested.
bool runningAsRoot();

// Runs `body` in a child process set up by `options`. Returns the child's exit code (body's
// result), or -1 when it died.
int runInChild(const std::function<int()>& body, const RunOptions& options);

}  // namespace zelva::test
