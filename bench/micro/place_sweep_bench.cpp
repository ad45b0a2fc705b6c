// The place sweep alone, as a run places a warning at the end of a large script: the script's
// bytes, already in memory, fed in spans of 64 KiB, and the sweep taken to its last byte. On
// noise (ASCII words, CR LF lines) and on Czech text with tabs, where nearly every block holds
// bytes that are not ASCII and the sweep looks at each.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/micro/scratch_files.h"
#include "runner/places/place_sweep.h"

namespace {

constexpr std::uint64_t kSize = 200'000'000;
constexpr std::size_t kSpan = 64 * 1024;

const std::string& noise() {
    static const std::string text = [] {
        std::ifstream in(zelva::bench::noiseFile(kSize), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return text;
}

const std::string& czech() {
    static const std::string text = [] {
        const std::string line =
            "\t\xc4\x8c\x45RVEN\xc3\x9d \xc4\x8cTVEREC: \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd "
            "k\xc5\xaf\xc5\x88 \xc3\xba\x70\xc4\x9bl \xc4\x8f\xc3\xa1\x62\x65lsk\xc3\xa9 "
            "\xc3\xb3\x64y\r\n";
        std::string all;
        all.reserve(kSize + line.size());
        while (all.size() < kSize) all += line;
        return all;
    }();
    return text;
}

void sweep(benchmark::State& state, const std::string& text, zelva::ColumnUnit unit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (auto _ : state) {
        zelva::PlaceSweep sweep(unit);
        std::size_t fed = 0;
        while (true) {
            const std::size_t size = std::min(kSpan, text.size() - fed);
            sweep.feed({bytes + fed, size});
            fed += size;
            if (sweep.reachOffset(text.size() - 1)) break;
        }
        benchmark::DoNotOptimize(sweep.place());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SweepNoise(benchmark::State& state) { sweep(state, noise(), zelva::ColumnUnit::Display); }
void BM_SweepNoiseInBytes(benchmark::State& state) {
    sweep(state, noise(), zelva::ColumnUnit::Byte);
}
void BM_SweepCzech(benchmark::State& state) { sweep(state, czech(), zelva::ColumnUnit::Display); }

}  // namespace

BENCHMARK(BM_SweepNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepNoiseInBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepCzech)->Unit(benchmark::kMillisecond);
