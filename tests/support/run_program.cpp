/*
 * Runs programs or functions in forked children, with folder, limits and rights set after the
 * fork, and collects their results. startProgram returns the parent's pipe ends, and finishProgram
 * must follow to feed and drain them, close them and reap the child; runProgram does both in turn.
 * runInChild has no pipes and only waits for the exit code.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zelva::test {

namespace {

constexpr uid_t kNobody = 65534;

// Groups go first, since changing them needs the privilege that setresuid gives up. Setting the
// real, effective and saved ids together leaves no way back to root.
void dropToNobody() {
    if (::getuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
        ::_exit(126);
    }
}

// The folder is entered with the rights the test has, while lastStep runs after they are dropped.
// _exit ends a failed child without running the exit handlers or flushing the stdio buffers copied
// from the test.
void applyInChild(const RunOptions& options) {
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    // With SIGXFSZ ignored, a write at the limit fails with EFBIG instead of ending the process,
    // and an ignored signal stays ignored across execv.
    if (options.fileSizeLimitBytes >= 0) {
        ::signal(SIGXFSZ, options.defaultFileSizeSignal ? SIG_DFL : SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(options.fileSizeLimitBytes),
                           static_cast<rlim_t>(options.fileSizeLimitBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.addressSpaceLimitBytes >= 0) {
        const rlimit limit{static_cast<rlim_t>(options.addressSpaceLimitBytes),
                           static_cast<rlim_t>(options.addressSpaceLimitBytes)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.unprivileged) dropToNobody();
    if (options.lastStep && !options.lastStep()) ::_exit(126);
}

// A child ended by a signal gives -1, which no exit code from 0 to 255 can be.
int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// In the child: puts `target` (kCapture's pipe already resolved) on descriptor `stream`.
void sendStream(int stream, int target) {
    if (target == kDiscard) target = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // The copy that dup2 makes lacks the close-on-exec flag, so it survives execv.
    if (target < 0 || ::dup2(target, stream) < 0) ::_exit(126);
}

}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

StartedProgram startProgram(const std::vector<std::string>& argv, const RunOptions& options,
                            ProgramOutput output) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    int inPipe[2] = {-1, -1};
    // Without O_CLOEXEC the program would inherit the write end of its own input and never see
    // that input end.
    if ((output.out == kCapture && ::pipe2(outPipe, O_CLOEXEC) != 0) ||
        (output.err == kCapture && ::pipe2(errPipe, O_CLOEXEC) != 0) ||
        (options.input && ::pipe2(inPipe, O_CLOEXEC) != 0)) {
        throw std::runtime_error("pipe failed");
    }
    // A program that ends before it has read all its input must not end the test with it.
    if (options.input) ::signal(SIGPIPE, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        sendStream(1, output.out == kCapture ? outPipe[1] : output.out);
        sendStream(2, output.err == kCapture ? errPipe[1] : output.err);
        if (options.input && ::dup2(inPipe[0], 0) < 0) ::_exit(126);
        applyInChild(options);
        std::vector<char*> args;
        for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    // While the parent held a write end too, the reads in finishProgram would never meet the end
    // of the output.
    if (outPipe[1] >= 0) ::close(outPipe[1]);
    if (errPipe[1] >= 0) ::close(errPipe[1]);
    // The write end is made non-blocking so that finishProgram cannot get stuck feeding a program
    // that is itself waiting for its output to be read.
    if (options.input) {
        ::close(inPipe[0]);
        ::fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
        return {pid, outPipe[0], errPipe[0], inPipe[1], *options.input};
    }
    return {pid, outPipe[0], errPipe[0]};
}

ProgramResult finishProgram(const StartedProgram& program) {
    ProgramResult result;
    // poll skips negative descriptors, so a stream without a pipe needs no case of its own.
    pollfd fds[3] = {{program.out, POLLIN, 0}, {program.err, POLLIN, 0}, {program.in, POLLOUT, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = (program.out >= 0) + (program.err >= 0);
    std::size_t fed = 0;
    const std::string& input = program.input;
    while (open > 0 || fds[2].fd >= 0) {
        // Closing the pipe is what ends the program's input; with empty input that happens before
        // the first poll.
        if (fds[2].fd >= 0 && fed == input.size()) {
            ::close(fds[2].fd);
            fds[2].fd = -1;
            // With all three descriptors negative, poll would wait forever.
            if (open == 0) break;
        }
        if (::poll(fds, 3, -1) < 0) continue;
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t put = ::write(fds[2].fd, input.data() + fed, input.size() - fed);
            if (put > 0) {
                fed += static_cast<std::size_t>(put);
            } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                // Counting all of it as fed makes the next turn close the pipe. The write gets as
                // far as returning EPIPE because startProgram ignores SIGPIPE.
                fed = input.size();  // the program closed its input
            }
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up leads to a read as well: bytes still in the pipe come out first, and the
            // read that gives 0 closes the stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char chunk[65536];
            const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(got));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // wait4 reports this one child's resource use along with its status; Linux counts ru_maxrss in
    // kilobytes.
    rusage usage{};
    ::wait4(program.pid, &status, 0, &usage);
    result.exitCode = exitCodeOf(status);
    result.peakRssKb = usage.ru_maxrss;
    return result;
}

ProgramResult runProgram(const std::vector<std::string>& argv, const RunOptions& options) {
    return finishProgram(startProgram(argv, options));
}

bool takeAwayProc() {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    // A new namespace may still share mount events with the old one; made private, the unmount
    // below stays in here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::umount2("/proc", MNT_DETACH) != 0) return false;
    // Looks at the result, since another mount may lie under the detached one.
    return ::access("/proc/self/fd", F_OK) != 0;
}

// The body works on a copy of the test's memory, so only its exit code comes back, cut to the low
// 8 bits: 256 arrives as 0.
int runInChild(const std::function<int()>& body, const RunOptions& options) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        applyInChild(options);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return exitCodeOf(status);
}

}  // namespace zelva::test
