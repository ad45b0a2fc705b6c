// The cleaning pass alone: a script file through CharReader, cleanScript and CharWriter into
// the working copy, on noise (nearly everything dropped) and dense text (everything kept).
#include <benchmark/benchmark.h>

#include "bench/micro/scratch_files.h"
#include "runner/cleaning/script_cleaner.h"
#include "runner/files/char_reader.h"
#include "runner/files/char_writer.h"

namespace {

constexpr std::uint64_t kSize = 16 << 20;

void clean(benchmark::State& state, const std::string& script) {
    const std::string workingCopy = zelva::bench::scratchPath("working-copy.txt");
    for (auto _ : state) {
        zelva::CharReader reader(script);
        zelva::CharWriter writer(workingCopy);
        zelva::cleanScript(reader, writer);
        reader.close();
        writer.close();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_CleanNoise(benchmark::State& state) { clean(state, zelva::bench::noiseFile(kSize)); }
void BM_CleanDense(benchmark::State& state) { clean(state, zelva::bench::denseFile(kSize)); }

}  // namespace

BENCHMARK(BM_CleanNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanDense)->Unit(benchmark::kMillisecond);
