// watch-latency: how long the window takes from an editor's finished save of the script it
// watches to the new picture on screen. It opens the window (on the display Qt is given: the
// benchmark's Xvfb, or the offscreen platform), runs a 10 KB spiral script and watches it,
// then saves the script SAVES times, each time with another spiral, alternately written in
// place and written as a new file renamed over it, as editors do. Each time is taken from the
// end of the save (the close, or the rename) to the window's runFinished(), which comes after
// the last repaint of the run. Prints "median_ms M min_ms A max_ms B".
//   watch-latency FOLDER [SAVES]
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include "app/window/main_window.h"
#include "bench/spiral_workload.h"

namespace {

constexpr std::size_t kScriptBytes = 10'000;

std::string spiralOfAbout(std::size_t bytes, std::uint64_t seed) {
    constexpr std::int32_t kSample = 1000;
    const std::size_t perMove = zelva::bench::makeSpiral(kSample, 1, seed).script.size() / kSample;
    return zelva::bench::makeSpiral(static_cast<std::int32_t>(bytes / perMove), 1, seed).script;
}

bool writeAll(const std::string& name, const std::string& bytes, int flags) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | flags, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

bool saveInPlace(const std::string& name, const std::string& bytes) {
    return writeAll(name, bytes, O_TRUNC);
}

bool saveByRename(const std::string& name, const std::string& bytes) {
    const std::string temporary = name + ".new";
    return writeAll(temporary, bytes, O_TRUNC) && ::rename(temporary.c_str(), name.c_str()) == 0;
}

// Runs the event loop until `window` finishes a run, or gives up after `limit`.
bool waitForRun(zelva::MainWindow& window, std::chrono::milliseconds limit) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&window, &zelva::MainWindow::runFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return finished;
}

void settle(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: watch-latency FOLDER [SAVES]\n", stderr);
        return 2;
    }
    const std::string script = std::string(argv[1]) + "/watched.txt";
    const int saves = argc == 3 ? std::atoi(argv[2]) : 21;
    const std::string versions[] = {spiralOfAbout(kScriptBytes, 1), spiralOfAbout(kScriptBytes, 2)};

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    zelva::MainWindow window;
    window.show();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) settle({});
    if (!saveInPlace(script, versions[0]) || window.runScriptFile(script)) {
        std::fprintf(stderr, "watch-latency: cannot run %s\n", script.c_str());
        return 1;
    }
    window.setWatching(true);

    using Clock = std::chrono::steady_clock;
    std::vector<double> millis;
    for (int i = 1; i <= saves; ++i) {
        settle(std::chrono::milliseconds(150));  // each save on its own
        const std::string& bytes = versions[i % 2];
        const bool saved = i % 2 ? saveByRename(script, bytes) : saveInPlace(script, bytes);
        const Clock::time_point savedAt = Clock::now();
        if (!saved || !waitForRun(window, std::chrono::seconds(5))) {
            std::fprintf(stderr, "watch-latency: save %d was not run\n", i);
            return 1;
        }
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - savedAt).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("median_ms %.1f min_ms %.1f max_ms %.1f\n", millis[millis.size() / 2],
                millis.front(), millis.back());
    return 0;
}
