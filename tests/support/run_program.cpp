#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zelva::test {

namespace {

constexpr uid_t kNobody = 65534;

void dropToNobody() {
    if (::getuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
        ::_exit(126);
    }
}

void applyInChild(const RunOptions& options) {
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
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
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

ProgramResult runProgram(const std::vector<std::string>& argv, const RunOptions& options) {
    int outPipe[2];
    int errPipe[2];
    int inPipe[2] = {-1, -1};
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0 ||
        (options.input && ::pipe2(inPipe, O_CLOEXEC) != 0)) {
        throw std::runtime_error("pipe failed");
    }
    // A program that ends before it has read all its input must not end the test with it.
    if (options.input) ::signal(SIGPIPE, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        if (options.input) ::dup2(inPipe[0], 0);
        applyInChild(options);
        std::vector<char*> args;
        for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    std::size_t fed = 0;
    if (options.input) {
        ::close(inPipe[0]);
        ::fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    }
    ProgramResult result;
    pollfd fds[3] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}, {inPipe[1], POLLOUT, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (fds[2].fd >= 0 && fed == options.input->size()) {
            ::close(fds[2].fd);
            fds[2].fd = -1;
        }
        if (::poll(fds, 3, -1) < 0) continue;
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t put =
                ::write(fds[2].fd, options.input->data() + fed, options.input->size() - fed);
            if (put > 0) {
                fed += static_cast<std::size_t>(put);
            } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                fed = options.input->size();  // the program closed its input
            }
        }
        for (int i = 0; i < 2; ++i) {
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
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.exitCode = exitCodeOf(status);
    result.peakRssKb = usage.ru_maxrss;
    return result;
}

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
