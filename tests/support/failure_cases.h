// Every way a run can fail that a user can meet, one row each, shared by the tests of every
// front end: the runner used directly, zelva-render and the window. A row sets up a scratch
// folder, says what the run needs of its process and how the failure is reported (the code and
// the error box's text). Plain C++, for GoogleTest and Qt Test alike; setting up throws
// std::runtime_error when the folder cannot be prepared.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace zelva::test {

// The ways the tests run a script, as bits of FailureCase::frontEnds.
namespace frontEnd {
inline constexpr unsigned kRunner = 1u << 0;         // a new zelva::Runner
inline constexpr unsigned kReusedRunner = 1u << 1;   // one Runner for many runs (the leak test)
inline constexpr unsigned kCli = 1u << 2;            // zelva-render SCRIPT
inline constexpr unsigned kWindowProgram = 1u << 3;  // zelva --script SCRIPT --run-once
inline constexpr unsigned kWindow = 1u << 4;         // MainWindow in the test's process
inline constexpr unsigned kAll = (1u << 5) - 1;
// Where the choice of the script can be cancelled, so that a first run can have no script.
inline constexpr unsigned kWithChooser = kRunner | kWindow;
}  // namespace frontEnd

// Where a prepared run starts.
struct FailureRun {
    // The name to confirm, as a user would type it: relative names are taken from `folder`.
    // Nothing when the choice is cancelled.
    std::optional<std::string> script;
    // The current folder for the run (absolute), where the working copy goes. A script that
    // names a folder lies in this one, because the window enters the chosen script's folder.
    std::string folder;
};

struct FailureCase {
    const char* name;  // also the test parameter's name: letters and digits only
    // Sets up the scratch folder, which already holds the previous working copy. Each row
    // makes names of its own, so that all rows can be set up in one folder (the leak test does).
    std::function<FailureRun(const ScratchDir&)> prepare;
    // What the run needs of its process (never cwd). A row fails the same way with more than
    // it asks for: the leak test runs every row as nobody under the smallest limit.
    RunOptions options;
    int code;             // IoError::code()
    const char* boxText;  // what the error box says; the front ends print it too
    unsigned frontEnds = frontEnd::kAll;

    // True when the run must go in a process of its own (dropped rights, a file size limit).
    bool needsOwnProcess() const;
};

// Its name, which is what a test report should show of a row.
std::ostream& operator<<(std::ostream& out, const FailureCase& row);

// The previous working copy that every prepared folder holds and a failed run must keep.
inline constexpr char kPreviousWorkingCopy[] = "x pen(1) forward(5)";

// The whole table, and the rows that apply to a front end (a frontEnd bit).
const std::vector<FailureCase>& failureCases();
std::vector<FailureCase> failureCasesFor(unsigned frontEnd);

// Prepares `dir` for `row`: the previous working copy in it, its rights open to everybody (so
// that a run as nobody fails by what the row set up, not by the folder), then the row's setup.
FailureRun prepareFailure(const FailureCase& row, const ScratchDir& dir);

}  // namespace zelva::test
