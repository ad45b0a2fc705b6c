// make-workload: writes one of the benchmark's workloads, the same bytes for the same
// arguments on every machine.
//   make-workload noise|dense|turns|spaces SIZE FILE  SIZE bytes of text
//   make-workload spiral COUNT WIDTH FILE SEGMENTS
//                                              the script and its segments for the plain drawers
//   make-workload slips KIND COUNT FILE       COUNT slips of one kind (text_workloads.h)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "bench/spiral_workload.h"
#include "bench/text_workloads.h"

namespace {

// A changed seed changes the bytes of that kind's workload, so times measured before and after it
// no longer compare.
constexpr std::uint64_t kNoiseSeed = 0x6e6f697365;
constexpr std::uint64_t kDenseSeed = 0x64656e7365;
constexpr std::uint64_t kTurnsSeed = 0x7475726e73;
constexpr std::uint64_t kSpiralSeed = 0x73706972616c;

int usage() {
    std::fputs(
        "usage: make-workload noise|dense|turns|spaces SIZE FILE\n"
        "       make-workload spiral COUNT WIDTH FILE SEGMENTS\n"
        "       make-workload slips KIND COUNT FILE\n",
        stderr);
    return 2;
}

// Writes one text workload through the given generator, whose signature the text kinds share.
// Binary mode keeps the line ends exactly as generated on every platform.
bool writeText(const char* name, bool (*write)(std::FILE*, std::uint64_t, std::uint64_t),
               std::uint64_t size, std::uint64_t seed) {
    std::FILE* out = std::fopen(name, "wb");
    if (!out) return false;
    const bool written = write(out, size, seed);
    // fclose comes first so that the file is closed even after a failed write. Its result counts
    // as well: buffered bytes may reach the disk only here, and a full disk then shows up as a
    // failed close.
    return std::fclose(out) == 0 && written;
}

// The script and the segments come from a single makeSpiral call, so both files describe the same
// spiral. The segment file is written only once the script has been written and closed without
// error; if the segments then fail, the script stays on disk.
bool writeSpiral(int count, int width, const char* scriptName, const char* segmentsName) {
    const auto workload = zelva::bench::makeSpiral(count, width, kSpiralSeed);
    std::FILE* out = std::fopen(scriptName, "wb");
    if (!out) return false;
    const bool written = std::fwrite(workload.script.data(), 1, workload.script.size(), out) ==
                         workload.script.size();
    return std::fclose(out) == 0 && written &&
           zelva::bench::writeSegmentFile(segmentsName, workload.segments);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) return usage();
    const std::string kind = argv[1];
    bool ok = false;
    try {
        // The argument count is part of the match: "make-workload noise 1000" has an argc of 3,
        // matches no branch and ends in the usage text with exit status 2. Status 1 is kept for a
        // workload that could not be made or written.
        if ((kind == "noise" || kind == "dense" || kind == "turns" || kind == "spaces") &&
            argc == 4) {
            const std::uint64_t size = std::strtoull(argv[2], nullptr, 10);
            if (kind == "noise") {
                ok = writeText(argv[3], zelva::bench::writeNoise, size, kNoiseSeed);
            } else if (kind == "dense") {
                ok = writeText(argv[3], zelva::bench::writeDense, size, kDenseSeed);
            } else if (kind == "spaces") {
                // The shared signature asks for a seed, and this kind has no constant of its own.
                ok = writeText(argv[3], zelva::bench::writeSpaces, size, 0);
            } else {
                ok = writeText(argv[3], zelva::bench::writeTurns, size, kTurnsSeed);
            }
        } else if (kind == "slips" && argc == 5) {
            for (const zelva::bench::Slip& slip : zelva::bench::kSlips) {
                // Comparing with a std::string compares the characters, not the addresses of two C
                // strings.
                if (slip.name != std::string(argv[2])) continue;
                std::FILE* out = std::fopen(argv[4], "wb");
                if (!out) break;
                const bool written =
                    zelva::bench::writeSlips(out, slip, std::strtoull(argv[3], nullptr, 10));
                ok = std::fclose(out) == 0 && written;
                break;
            }
        } else if (kind == "spiral" && argc == 6) {
            // With "spiral 20000 3 a.txt b.seg" the count is 20000, the width 3, the script goes
            // to a.txt and the segments to b.seg.
            ok = writeSpiral(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv[5]);
        } else {
            return usage();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-workload: %s\n", error.what());
        return 1;
    }
    if (!ok)
        std::fprintf(stderr, "make-workload: cannot write the workload: %s\n",
                     std::strerror(errno));
    return ok ? 0 : 1;
}
