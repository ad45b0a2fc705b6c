// The turtle alone: a pen-up move in a heading it met just before (the common case) and in a
// heading it has never met (a spiral that turns the same way for ever), where the x87 computes
// the cosine and sine of the new angle.
#include <benchmark/benchmark.h>

#include "runner/language/turtle.h"

namespace {

class NullSurface : public zelva::DrawingSurface {
public:
    void setPenWidth(std::int32_t) override {}
    void setPenColor(std::uint32_t) override {}
    void moveTo(std::int32_t, std::int32_t) override {}
    void lineTo(std::int32_t, std::int32_t) override {}
};

void BM_MoveKnownHeading(benchmark::State& state) {
    NullSurface surface;
    zelva::Turtle turtle;
    std::int32_t turn = 90;
    for (auto _ : state) {
        turtle.move(7, surface);
        turtle.turnRight(turn);
        turn = -turn;
    }
    benchmark::DoNotOptimize(turtle.state().posX);
}

void BM_MoveNewHeading(benchmark::State& state) {
    NullSurface surface;
    zelva::Turtle turtle;
    for (auto _ : state) {
        turtle.move(7, surface);
        turtle.turnLeft(1);
    }
    benchmark::DoNotOptimize(turtle.state().posX);
}

}  // namespace

BENCHMARK(BM_MoveKnownHeading);
BENCHMARK(BM_MoveNewHeading);
