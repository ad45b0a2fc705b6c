// line-index-memory: the peak resident memory of the window's LineIndex for the script that
// costs it most, one whose every pixel shows a line of its own: a dot ("d(0)" with the pen
// down) at each pixel of a WIDTH x HEIGHT picture, row by row, ROUNDS times over. Prints the
// peak resident set (getrusage) before the index was made and after, in MB, and the records
// kept at the end.
//   line-index-memory [WIDTH HEIGHT [ROUNDS]]
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QSize>

#include "app/insight/line_index.h"
#include "runner/diagnostics/explainer.h"

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 792;
    const int height = argc > 2 ? std::atoi(argv[2]) : 766;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 1;
    if (width <= 0 || height <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: line-index-memory [WIDTH HEIGHT [ROUNDS]]\n");
        return 2;
    }
    const double before = peakMegabytes();
    zelva::LineIndex index(QSize(width, height));
    zelva::ExplainedCommand command;
    command.command = zelva::Command::Move;
    command.bytes = "d(0)";
    command.length = 4;
    command.numberCount = 1;
    command.after.penWidth = 1;
    command.color = 0;
    std::uint64_t next = 1;
    for (int round = 0; round < rounds; ++round) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x, ++next) {
                command.index = next;
                command.trigger = {5 * (next - 1), 1, 5 * (next - 1) + 1};
                command.after.posX = x - 400;
                command.after.posY = 400 - y;
                command.line = zelva::DrawnLine{x, y, x, y};
                index.add(command);
            }
        }
    }
    std::printf(
        "picture %d x %d, %d round(s): peak RSS %.1f MB before, %.1f MB after; %zu records\n",
        width, height, rounds, before, peakMegabytes(), index.recordCount());
    return 0;
}
