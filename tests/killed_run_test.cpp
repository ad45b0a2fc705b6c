// zelva-render killed with SIGKILL while it writes the working copy: the folder keeps exactly
// what it had, the previous working copy included, and no half-written file appears in it.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::ScratchDir;

const char kWorkingCopy[] = "specialneupravenysoubor13579.txt";

// True when the process has a file open inside `folder` under any name but the working copy's:
// the copy being written, before it is put in place.
bool writesANewFileIn(pid_t pid, const std::string& folder) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* listing = ::opendir(fds.c_str());
    if (!listing) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
        char target[4096];
        const std::string link = fds + "/" + entry->d_name;
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string path(target, static_cast<std::size_t>(n));
        if (path.starts_with(folder + "/") && path != folder + "/" + kWorkingCopy) found = true;
    }
    ::closedir(listing);
    return found;
}

enum class Kill { WhileWriting, TooLate };

// Runs the script and kills the run as soon as it writes the new working copy, checked again
// with the process stopped so that the kill cannot come after the copy was put in place.
Kill killWhileWriting(const std::string& script, const std::string& folder) {
    const pid_t pid =
        test::startRender({script}, {.cwd = folder}, {test::kDiscard, test::kDiscard}).pid;
    Kill outcome = Kill::TooLate;
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (!writesANewFileIn(pid, folder)) continue;
        ::kill(pid, SIGSTOP);
        if (writesANewFileIn(pid, folder)) outcome = Kill::WhileWriting;
        ::kill(pid, SIGKILL);
        break;
    }
    ::waitpid(pid, nullptr, 0);
    return outcome;
}

TEST(KilledRunTest, SigkillWhileWritingTheWorkingCopyLeavesTheFolderAsItWas) {
    ScratchDir scripts(ScratchDir::Cwd::Keep);
    ScratchDir dir(ScratchDir::Cwd::Keep);
    dir.write(kWorkingCopy, "previous");
    dir.write("notes.txt", "the user's own file");
    const std::string before = dir.listing();
    // Every byte is kept, none draws. A faster machine gets a larger script.
    bool killed = false;
    for (std::size_t size = std::size_t{64} << 20; !killed && size <= std::size_t{1} << 30;
         size *= 2) {
        const std::string script = scripts.write("big.txt", std::string(size, 'x'));
        killed = killWhileWriting(script, dir.path()) == Kill::WhileWriting;
        ASSERT_EQ(dir.read(kWorkingCopy), killed ? "previous" : std::string(size, 'x'));
        if (!killed) dir.write(kWorkingCopy, "previous");
    }
    ASSERT_TRUE(killed) << "every run finished before it could be killed";
    EXPECT_EQ(dir.listing(), before);
    EXPECT_EQ(dir.read(kWorkingCopy), "previous");
}

}  // namespace
}  // namespace zelva
