// The raster canvas alone: the spiral's segments through moveTo and lineTo, width 1 and 3,
// with one colour throughout and with the colour changed before every line (the pen is then
// rebuilt each time).
#include <benchmark/benchmark.h>

#include "bench/spiral_workload.h"
#include "canvas/raster_canvas.h"

namespace {

void draw(benchmark::State& state, bool colourEachLine) {
    const std::int32_t width = static_cast<std::int32_t>(state.range(0));
    const auto segments = zelva::bench::makeSpiral(20000, width, 7).segments.segments;
    zelva::RasterCanvas canvas;
    canvas.setPenWidth(width);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        for (const auto& s : segments) {
            if (colourEachLine) canvas.setPenColor(colour++ & 0xFFFFFF);
            canvas.moveTo(s.x1, s.y1);
            canvas.lineTo(s.x2, s.y2);
        }
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * segments.size()));
}

void BM_CanvasLines(benchmark::State& state) { draw(state, false); }
void BM_CanvasColoredLines(benchmark::State& state) { draw(state, true); }

}  // namespace

BENCHMARK(BM_CanvasLines)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasColoredLines)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
