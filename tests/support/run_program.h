// Running a program for a test: its exit status and everything it printed. Options drop root
// rights (permission tests mean nothing to root), set a file size limit with SIGXFSZ ignored,
// so that writes past it fail the way a full disk does, or with SIGXFSZ at its default as a
// shell's `ulimit -f` leaves it, limit the address space (`ulimit -v`), and run a test's own
// step last. A program can also be started in the background, its output captured, discarded
// or sent to a descriptor of the test's, and finished later. Throws std::runtime_error when no
// process can be started.
#pragma once

#include <sys/types.h>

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
    // Runs in the child once the rest is set up, right before the program or body; false ends
    // the child with exit code 126.
    std::function<bool()> lastStep;
    // Standard input: a pipe that gets these bytes, then its end; none: the test's own.
    std::optional<std::string> input;
};

ProgramResult runProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// Where a started program's standard output or error goes: kCapture, a pipe that
// finishProgram() reads; kDiscard, /dev/null; or else a descriptor of the test's, which the test
// still owns.
inline constexpr int kCapture = -1;
inline constexpr int kDiscard = -2;
struct ProgramOutput {
    int out = kCapture;
    int err = kCapture;
};

// A program running in the background; `out` and `err` are the reading ends of what is
// captured, -1 for what is not.
struct StartedProgram {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
    int in = -1;        // the writing end of its standard input, when the options gave bytes
    std::string input;  // those bytes
};

// Starts argv[0] with `argv` in a child process set up by `options`.
StartedProgram startProgram(const std::vector<std::string>& argv, const RunOptions& options = {},
                            ProgramOutput output = {});

// Feeds `program` its input, reads what it prints until it is done, and waits for it to end. The
// result holds what was captured.
ProgramResult finishProgram(const StartedProgram& program);

// Takes /proc away from this process and the programs it starts: a mount namespace of its own,
// with /proc unmounted from it. False when the system does not allow it (it needs root). For
// RunOptions::lastStep, in the child.
bool takeAwayProc();

// True when tests run as root, so that rights must be dropped to be tested.
bool runningAsRoot();

// Runs `body` in a child process set up by `options`. Returns the child's exit code (body's
// result), or -1 when it died.
int runInChild(const std::function<int()>& body, const RunOptions& options);

}  // namespace zelva::test
