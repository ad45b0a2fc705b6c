/*
 * Builds the table of failing runs and prepares a scratch folder for one row at a time.
 * prepareFailure opens the folder to everybody and writes the previous working copy, then calls
 * the row's own lambda, which adds the obstacle and returns the script name and the folder to
 * start in. The lambdas do their file work only then, so building or filtering the table touches
 * no disk. No script runs here: the expected code and text are just stored in the row.
 */
#include "tests/support/failure_cases.h"

#include <sys/stat.h>

#include <stdexcept>

#include "runner/files/working_copy.h"
#include "tests/support/socket_file.h"

namespace zelva::test {

namespace {

const char kScript[] = "x pen(1) forward(9)";

void setMode(const std::string& path, mode_t mode) {
    if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot chmod " + path);
}

void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + path);
}

void makeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("cannot make " + path);
}

// For rows whose run starts in the scratch folder itself, beside the previous working copy.
FailureRun inTheFolder(const ScratchDir& dir, std::string script) {
    return {std::move(script), dir.path()};
}

std::vector<FailureCase> makeRows() {
    // The lambdas capture this by value, because they live on in the table after this function
    // returns.
    const std::string workingCopy = kWorkingCopyName;
    // The values are the name, the setup, what the process needs, the code and the box text; a row
    // without a sixth value keeps kAll.
    return {
        {"MissingFile",
         [](const ScratchDir& dir) { return inTheFolder(dir, "missing.txt"); },
         {},
         2,
         "File not found."},
        {"MissingFolder",
         [](const ScratchDir& dir) { return inTheFolder(dir, "nowhere/missing.txt"); },
         {},
         3,
         "Invalid filename."},
        {"Folder",
         [](const ScratchDir& dir) {
             makeFolder(dir.path("folder"));
             return inTheFolder(dir, "folder");
         },
         {},
         5,
         "File access denied."},
        {"Fifo",
         [](const ScratchDir& dir) {
             // Nothing opens the other end, so a run that opened this for reading in the blocking
             // way would hang rather than fail.
             makeFifo(dir.path("fifo"));
             return inTheFolder(dir, "fifo");
         },
         {},
         5,
         "File access denied."},
        {"Socket",
         [](const ScratchDir& dir) {
             makeSocket(dir.path("socket"));
             return inTheFolder(dir, "socket");
         },
         {},
         5,
         "File access denied."},
        {"Device",
         [](const ScratchDir& dir) { return inTheFolder(dir, "/dev/zero"); },
         {},
         5,
         "File access denied."},
        {"UnreadableScript",
         [](const ScratchDir& dir) {
             // Mode 0 does not stop root from reading, which is why the row asks for an
             // unprivileged run.
             setMode(dir.write("secret.txt", kScript), 0);
             return inTheFolder(dir, "secret.txt");
         },
         {.unprivileged = true},
         5,
         "File access denied."},
        {"WorkingCopyInReadOnlyFolder",
         [workingCopy](const ScratchDir& dir) {
             makeFolder(dir.path("locked"));
             dir.write("locked/script.txt", kScript);
             dir.write("locked/" + workingCopy, kPreviousWorkingCopy);
             // Last, because an ordinary user could not create the two files once the folder is
             // 0555.
             setMode(dir.path("locked"), 0555);
             return FailureRun{"script.txt", dir.path("locked")};
         },
         {.unprivileged = true},
         5,
         "File access denied."},
        {"WorkingCopyNotWritable",
         [workingCopy](const ScratchDir& dir) {
             makeFolder(dir.path("protected"));
             // By chmod, since the umask would cut these bits from a mode given to mkdir. With the
             // folder open to all, only the copy's 0444 is left to refuse the run.
             setMode(dir.path("protected"), 0777);
             dir.write("protected/script.txt", kScript);
             setMode(dir.write("protected/" + workingCopy, kPreviousWorkingCopy), 0444);
             return FailureRun{"script.txt", dir.path("protected")};
         },
         {.unprivileged = true},
         5,
         "File access denied."},
        {"FolderUnderWorkingCopyName",
         [workingCopy](const ScratchDir& dir) {
             makeFolder(dir.path("occupied"));
             dir.write("occupied/script.txt", kScript);
             // In a subfolder, because in the scratch folder itself the previous working copy
             // already has this name and mkdir would fail.
             makeFolder(dir.path("occupied/" + workingCopy));
             return FailureRun{"script.txt", dir.path("occupied")};
         },
         {},
         5,
         "File access denied."},
        {"WorkingCopyAsScript",
         [workingCopy](const ScratchDir& dir) { return inTheFolder(dir, workingCopy); },
         {},
         32,
         "I/O error 32."},
        // Three times the limit: the working copy's first write comes out short, the next one
        // fails as on a full disk.
        {"DiskFull",
         [](const ScratchDir& dir) {
             dir.write("big.txt", std::string(300'000, 'x'));
             return inTheFolder(dir, "big.txt");
         },
         {.fileSizeLimitBytes = 100'000},
         101,
         "Disk full."},
        {"FirstRunCancelled",
         [](const ScratchDir& dir) {
             return FailureRun{std::nullopt, dir.path()};
         },
         {},
         102,
         "I/O error 102.",
         frontEnd::kWithChooser},
    };
}

}  // namespace

// A limit of 0 bytes is a limit too; only a negative one means none, as in applyInChild.
bool FailureCase::needsOwnProcess() const {
    return options.unprivileged || options.fileSizeLimitBytes >= 0;
}

std::ostream& operator<<(std::ostream& out, const FailureCase& row) { return out << row.name; }

const std::vector<FailureCase>& failureCases() {
    static const std::vector<FailureCase> rows = makeRows();
    return rows;
}

std::vector<FailureCase> failureCasesFor(unsigned frontEnd) {
    std::vector<FailureCase> rows;
    for (const FailureCase& row : failureCases()) {
        // kWithChooser is 1 | 16 = 17, so kCli (4) gives 17 & 4 = 0 and leaves FirstRunCancelled
        // out, while kWindow (16) keeps it.
        if (row.frontEnds & frontEnd) rows.push_back(row);
    }
    return rows;
}

FailureRun prepareFailure(const FailureCase& row, const ScratchDir& dir) {
    setMode(dir.path(), 0777);
    // A previous working copy that the runs may replace, also those that run as nobody.
    setMode(dir.write(kWorkingCopyName, kPreviousWorkingCopy), 0666);
    // Last, because a row may count on the copy written above: WorkingCopyAsScript names that very
    // file as its script.
    return row.prepare(dir);
}

}  // namespace zelva::test
