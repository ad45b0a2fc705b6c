// Ten thousand failing runs in one process, going round every kind a user can meet through the
// run command (the rows of tests/support/failure_cases.h), leave the open descriptors and the
// memory where they were, change nothing on disk (no temporary file of the working copy left
// behind), and keep nothing locked: the next good run works.
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "runner/files/io_error.h"
#include "runner/run/runner.h"
#include "tests/support/failure_cases.h"
#include "tests/support/folder_contents.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/recording_surface.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZELVA_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZELVA_SANITIZER_ALLOCATOR 1
#endif
#ifdef ZELVA_SANITIZER_ALLOCATOR
#include <sanitizer/allocator_interface.h>
#endif

namespace zelva {
namespace {

using test::FailureCase;
using test::openDescriptors;
using test::ScratchDir;

// Memory in use: the resident set; under AddressSanitizer, whose quarantine keeps freed memory
// from reuse for a while on purpose, and under ThreadSanitizer, whose resident shadow grows with
// each address the allocator hands out for the first time, the bytes allocated and not yet freed.
long memoryInUseKb() {
#ifdef ZELVA_SANITIZER_ALLOCATOR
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
                runner.run(run.script, surface);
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

// The strictest of what the rows need: each fails the same way under more than it asks for.
test::RunOptions strictestOptions(const std::vector<FailureCase>& rows) {
    test::RunOptions strictest;
    for (const FailureCase& row : rows) {
        strictest.unprivileged = strictest.unprivileged || row.options.unprivileged;
        const long limit = row.options.fileSizeLimitBytes;
        if (limit >= 0 &&
            (strictest.fileSizeLimitBytes < 0 || limit < strictest.fileSizeLimitBytes))
            strictest.fileSizeLimitBytes = limit;
    }
    return strictest;
}

TEST(LeakTest, TenThousandFailingRunsLeaveDescriptorsMemoryAndFoldersAsTheyWere) {
    // All rows in one folder, so that the runs also meet what the others left there, as in one
    // user's folder: the working copy that one run held open is the one the next must replace.
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::vector<FailureCase> rows = test::failureCasesFor(test::frontEnd::kReusedRunner);
    std::vector<FailingRun> runs;
    for (const FailureCase& row : rows) {
        const test::FailureRun run = test::prepareFailure(row, dir);
        ASSERT_TRUE(run.script) << row.name;
        runs.push_back({row.name, run.folder, *run.script, row.code});
    }
    const std::string before = test::folderContents(dir.path());
    const int rounds = (10'000 + static_cast<int>(runs.size()) - 1) / static_cast<int>(runs.size());

    const int outcome =
        test::runInChild([&] { return failRepeatedly(runs, rounds); }, strictestOptions(rows));
    EXPECT_EQ(outcome, kClean)
        << "10 wrong code, 11 descriptors leaked, 12 memory grew, 13 no /proc entries";
    EXPECT_EQ(test::folderContents(dir.path()), before);

    // Nothing was left locked or in the way: a good run replaces the working copy.
    dir.write("good.txt", "x pen(1) forward(10)");
    test::CurrentFolder inFolder(dir.path());
    Runner runner;
    test::RecordingSurface surface;
    runner.run("good.txt", surface);
    EXPECT_EQ(dir.read(kWorkingCopyName), "xpen(1)forward(10)");
    EXPECT_EQ(surface.joined(), "setPenWidth 1; moveTo 400 400; lineTo 400 390");
}

}  // namespace
}  // namespace zelva
