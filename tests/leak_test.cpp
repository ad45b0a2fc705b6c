// Ten thousand failing runs in one process, of every kind a user can meet through the run
// command, leave the open descriptors and the memory where they were, leave no temporary file
// of the working copy behind, and keep nothing locked: the next good run works.
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "runner/io_error.h"
#include "runner/runner.h"
#include "tests/support/recording_surface.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZELVA_ADDRESS_SANITIZER 1
#endif
#ifdef ZELVA_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace zelva {
namespace {

using test::ScratchDir;

int openDescriptors() {
    int count = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return -1;
    while (::readdir(fds)) ++count;
    ::closedir(fds);
    return count;
}

// Memory in use: the resident set; under AddressSanitizer, whose quarantine keeps freed memory
// from reuse for a while on purpose, the bytes allocated and not yet freed.
long memoryInUseKb() {
#ifdef ZELVA_ADDRESS_SANITIZER
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    long size = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
#endif
}

// The allocator may still settle by a few pages after the first rounds.
constexpr long kMemorySlackKb = 64;

struct FailingRun {
    const char* what;
    std::string folder;  // the current folder during the run: where the working copy goes
    std::string script;
    int code;
};

enum Outcome { kClean = 0, kWrongCode = 10, kDescriptorsLeaked, kMemoryGrew, kNoProcEntries };

// The body of the child process: one runner, as the window has, and every run failing.
int failRepeatedly(const std::vector<FailingRun>& runs, int rounds) {
    // Dropping root rights made this process's /proc entries root's; make them its own again.
    ::prctl(PR_SET_DUMPABLE, 1);
    Runner runner;
    test::RecordingSurface surface;
    auto failAll = [&] {
        for (const FailingRun& run : runs) {
            if (::chdir(run.folder.c_str()) != 0) return false;
            int code = 0;
            try {
                runner.run([&](const std::string&) { return run.script; }, surface);
            } catch (const IoError& error) {
                code = error.code();
            }
            if (code != run.code) {
                std::fprintf(stderr, "%s: code %d, expected %d\n", run.what, code, run.code);
                return false;
            }
        }
        return true;
    };
    // First uses allocate for good (locale, stdio, the allocator's own tables), and so does
    // the first measurement itself.
    for (int i = 0; i < 20; ++i) {
        if (!failAll()) return kWrongCode;
    }
    memoryInUseKb();
    const int descriptors = openDescriptors();
    const long memory = memoryInUseKb();
    if (descriptors < 0 || memory < 0) return kNoProcEntries;
    for (int i = 0; i < rounds; ++i) {
        if (!failAll()) return kWrongCode;
    }
    if (openDescriptors() != descriptors) {
        std::fprintf(stderr, "open descriptors: %d, before %d\n", openDescriptors(), descriptors);
        return kDescriptorsLeaked;
    }
    if (memoryInUseKb() - memory > kMemorySlackKb) {
        std::fprintf(stderr, "memory in use: %ld KiB, before %ld KiB\n", memoryInUseKb(), memory);
        return kMemoryGrew;
    }
    return kClean;
}

TEST(LeakTest, TenThousandFailingRunsLeaveDescriptorsMemoryAndFoldersAsTheyWere) {
    ScratchDir dir;
    // The runs go as nobody, who must be able to make the working copy here.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    dir.write(kWorkingCopyName, "x pen(1) forward(1)");
    // The runs' own working copy, so that they get as far as writing it.
    if (test::runningAsRoot()) {
        ASSERT_EQ(::chown(dir.path(kWorkingCopyName).c_str(), 65534, 65534), 0);
    }
    dir.write("script.txt", "x pen(1) forward(10)");
    dir.write("big.txt", std::string(8192, 'x'));  // twice the file size limit below
    ASSERT_EQ(::chmod(dir.write("secret.txt", "x").c_str(), 0), 0);
    ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.path("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(dir.path("locked").c_str(), 0555), 0);
    ASSERT_EQ(::mkdir(dir.path("occupied").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(dir.path(std::string("occupied/") + kWorkingCopyName).c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.path("protected").c_str(), 0777), 0);
    const std::string protectedCopy = dir.write(std::string("protected/") + kWorkingCopyName, "x");
    ASSERT_EQ(::chmod(protectedCopy.c_str(), 0444), 0);

    const std::vector<FailingRun> runs = {
        {"missing file", dir.path(), "missing.txt", 2},
        {"missing folder", dir.path(), "nowhere/missing.txt", 3},
        {"folder", dir.path(), "folder", 5},
        {"FIFO", dir.path(), "fifo", 5},
        {"device", dir.path(), "/dev/zero", 5},
        {"unreadable script", dir.path(), "secret.txt", 5},
        {"the working copy as its own script", dir.path(), kWorkingCopyName, 32},
        {"disk full while writing the working copy", dir.path(), "big.txt", 101},
        {"working copy in a read-only folder", dir.path("locked"), "../script.txt", 5},
        {"a folder under the working copy's name", dir.path("occupied"), "../script.txt", 5},
        {"a working copy the user may not write", dir.path("protected"), "../script.txt", 5},
    };
    const int outcome = test::runInChild([&] { return failRepeatedly(runs, 1000); },
                                         {.unprivileged = true, .fileSizeLimitBytes = 4096});
    EXPECT_EQ(outcome, kClean)
        << "10 wrong code, 11 descriptors leaked, 12 memory grew, 13 no /proc entries";

    EXPECT_EQ(dir.read(kWorkingCopyName), "x pen(1) forward(1)");
    EXPECT_EQ(dir.listing(),
              std::string("big.txt fifo folder locked occupied protected script.txt secret.txt ") +
                  kWorkingCopyName);
    EXPECT_EQ(dir.listing("locked"), "");
    EXPECT_EQ(dir.listing("occupied"), kWorkingCopyName);
    EXPECT_EQ(dir.listing("protected"), kWorkingCopyName);
    EXPECT_EQ(dir.read(protectedCopy), "x");

    // Nothing was left locked or in the way: a good run replaces the working copy.
    Runner runner;
    test::RecordingSurface surface;
    runner.run([](const std::string&) { return std::string("script.txt"); }, surface);
    EXPECT_EQ(dir.read(kWorkingCopyName), "xpen(1)forward(10)");
    EXPECT_EQ(surface.joined(), "setPenWidth 1; moveTo 400 400; lineTo 400 390");
}

}  // namespace
}  // namespace zelva
