// Two runs of zelva-render started at the same moment in one folder share the working copy's
// name. Each run draws its own script or fails with the sharing violation of a copy in use;
// no run ever draws the other run's script.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::ProgramResult;
using test::ScratchDir;

struct Started {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// A pipe that holds started programs back until it is opened: closing its writing end lets
// every program waiting on it go at once.
struct Gate {
    int read = -1;
    int write = -1;
};

// Starts `zelva-render --trace script` in `folder`, held back until `gate` opens.
Started startHeld(const std::string& script, const std::string& folder, const Gate& gate) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(gate.write);
        char byte;
        while (::read(gate.read, &byte, 1) > 0) {
        }
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // Quiet: the scripts draw nothing on purpose, and the only message looked for is the
        // failure's.
        ::execl(ZELVA_RENDER, ZELVA_RENDER, "--quiet", "--trace", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    return {pid, out[0], err[0]};
}

std::string drain(int fd) {
    std::string all;
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
        all.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return all;
}

ProgramResult finish(const Started& run) {
    ProgramResult result;
    result.out = drain(run.out);
    result.err = drain(run.err);
    int status = 0;
    ::waitpid(run.pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(TwoRunsTest, NeitherOfTwoRunsInOneFolderEverDrawsTheOthersScript) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    // Pen up: traced, but nothing drawn, so the runs load no graphics and start quickly.
    const std::array<std::string, 2> scripts = {dir.write("a.txt", "x colr(1)2)3) forward(10)"),
                                                dir.write("b.txt", "x colr(4)5)6) right(90)")};
    // Each script's trace, from a run on its own.
    std::array<std::string, 2> traces;
    for (int i = 0; i < 2; ++i) {
        const auto alone =
            test::runProgram({ZELVA_RENDER, "--quiet", "--trace", scripts[i]}, {.cwd = dir.path()});
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        traces[i] = alone.out;
    }
    ASSERT_NE(traces[0], traces[1]);

    // Pairs in separate folders go at the same time, to keep the machine busy; each folder
    // sees one pair at a time.
    constexpr int kFolders = 4;
    constexpr int kRounds = 50;
    std::array<std::string, kFolders> folders;
    for (int f = 0; f < kFolders; ++f) {
        folders[f] = dir.path("folder" + std::to_string(f));
        ASSERT_EQ(::mkdir(folders[f].c_str(), 0755), 0);
    }
    int own = 0;
    int inUse = 0;
    int others = 0;
    for (int round = 0; round < kRounds; ++round) {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        const Gate gate{ends[0], ends[1]};
        std::array<std::array<Started, 2>, kFolders> runs;
        for (int f = 0; f < kFolders; ++f) {
            for (int i = 0; i < 2; ++i) runs[f][i] = startHeld(scripts[i], folders[f], gate);
        }
        ::close(gate.read);
        ::close(gate.write);
        for (int f = 0; f < kFolders; ++f) {
            for (int i = 0; i < 2; ++i) {
                ASSERT_GT(runs[f][i].pid, 0);
                const ProgramResult result = finish(runs[f][i]);
                if (result.exitCode == 0 && result.out == traces[i]) {
                    ++own;
                } else if (result.exitCode == 0 && result.out == traces[1 - i]) {
                    ++others;
                } else {
                    EXPECT_EQ(result.exitCode, 1);
                    EXPECT_EQ(result.err, "zelva-render: I/O error 32.\n");
                    ++inUse;
                }
            }
        }
    }
    const int all = 2 * kFolders * kRounds;
    std::printf(
        "%d runs: %d drew their own script, %d found the copy in use, %d drew the other's\n", all,
        own, inUse, others);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(own + inUse, all);
    EXPECT_GT(own, 0);
}

}  // namespace
}  // namespace zelva
