#include "tests/support/failure_cases.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <stdexcept>

#include "runner/runner.h"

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

// A Unix socket bound at `path`, left behind when its descriptor is closed.
void makeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("too long: " + path);
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);
    if (!bound) throw std::runtime_error("cannot bind a socket at " + path);
}

FailureRun inTheFolder(const ScratchDir& dir, std::string script) {
    return {std::move(script), dir.path()};
}

std::vector<FailureCase> makeRows() {
    const std::string workingCopy = kWorkingCopyName;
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
             setMode(dir.path("locked"), 0555);
             return FailureRun{"script.txt", dir.path("locked")};
         },
         {.unprivileged = true},
         5,
         "File access denied."},
        {"FolderUnderWorkingCopyName",
         [workingCopy](const ScratchDir& dir) {
             makeFolder(dir.path("occupied"));
             dir.write("occupied/script.txt", kScript);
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
        if (row.frontEnds & frontEnd) rows.push_back(row);
    }
    return rows;
}

FailureRun prepareFailure(const FailureCase& row, const ScratchDir& dir) {
    setMode(dir.path(), 0777);
    dir.write(kWorkingCopyName, kPreviousWorkingCopy);
    return row.prepare(dir);
}

}  // namespace zelva::test
