// The interpreter alone, over a working copy that is already clean: dense pen-up commands
// (number reading, turtle geometry), turns by any angle (nearly every move after a turn
// computes its direction anew) and the spiral (every move drawn), on a surface that draws
// nothing so that only the interpreter and the turtle are measured.
#include <cstdio>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/micro/scratch_files.h"
#include "bench/spiral_workload.h"
#include "runner/files/char_reader.h"
#include "runner/language/interpreter.h"
#include "runner/language/turtle.h"

namespace {

class NullSurface : public zelva::DrawingSurface {
public:
    void setPenWidth(std::int32_t) override {}
    void setPenColor(std::uint32_t) override {}
    void moveTo(std::int32_t x, std::int32_t y) override { benchmark::DoNotOptimize(x + y); }
    void lineTo(std::int32_t x, std::int32_t y) override { benchmark::DoNotOptimize(x + y); }
};

void interpret(benchmark::State& state, const std::string& workingCopy) {
    NullSurface surface;
    zelva::Turtle turtle;
    for (auto _ : state) {
        turtle.reset();
        zelva::CharReader reader(workingCopy);
        zelva::interpret(reader, turtle, surface);
        reader.close();
    }
    benchmark::DoNotOptimize(turtle.state().posX);
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(workingCopy));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}

std::string spiralFile() {
    static const std::string name = [] {
        const std::string path = zelva::bench::scratchPath("spiral.txt");
        const auto workload = zelva::bench::makeSpiral(100000, 1, 7);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(workload.script.data(), 1, workload.script.size(), out);
        std::fclose(out);
        return path;
    }();
    return name;
}

void BM_InterpretDense(benchmark::State& state) {
    interpret(state, zelva::bench::denseFile(16 << 20));
}
void BM_InterpretTurns(benchmark::State& state) {
    interpret(state, zelva::bench::turnsFile(16 << 20));
}
void BM_InterpretSpiral(benchmark::State& state) { interpret(state, spiralFile()); }

}  // namespace

BENCHMARK(BM_InterpretDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretTurns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretSpiral)->Unit(benchmark::kMillisecond);
