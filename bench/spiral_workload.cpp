#include "bench/spiral_workload.h"

#include <cmath>
#include <stdexcept>

#include "bench/random.h"
#include "runner/language/turtle.h"

namespace zelva::bench {

namespace {

// Keeps the segments the turtle draws.
class SegmentRecorder : public DrawingSurface {
public:
    explicit SegmentRecorder(SegmentList& list) : list_(list) {}
    void setPenWidth(std::int32_t width) override { list_.penWidth = width; }
    void setPenColor(std::uint32_t) override {}
    void moveTo(std::int32_t x, std::int32_t y) override { x_ = x, y_ = y; }
    void lineTo(std::int32_t x, std::int32_t y) override {
        list_.segments.push_back({x_, y_, x, y});
        x_ = x, y_ = y;
    }

private:
    SegmentList& list_;
    std::int32_t x_ = 0, y_ = 0;
};

// The picture of zelva-render and the window.
constexpr int kPictureWidth = 792;
constexpr int kPictureHeight = 766;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

}  // namespace

SpiralWorkload makeSpiral(std::int32_t count, std::int32_t penWidth, std::uint64_t seed) {
    Random random(seed);
    SpiralWorkload workload;
    SegmentRecorder recorder(workload.segments);
    Turtle turtle;
    turtle.setPen(penWidth, recorder);
    workload.script = "xn(" + std::to_string(penWidth) + ")";

    // The end of a move is foreseen in plain doubles, which may differ from the turtle's
    // extended precision by a pixel: the margin covers that and half the pen.
    const double margin = penWidth + 2;
    const double right = kPictureWidth - 1 - margin;
    const double bottom = kPictureHeight - 1 - margin;
    auto fits = [&](std::int32_t heading, std::int32_t length) {
        const TurtleState& s = turtle.state();
        const double x = 400 + s.posX + std::cos(heading * kDegree) * length;
        const double y = 400 - (s.posY + std::sin(heading * kDegree) * length);
        return x >= margin && x <= right && y >= margin && y <= bottom;
    };

    std::int32_t step = 121;
    for (std::int32_t i = 0; i < count; ++i) {
        if (random.below(50) == 0) step = random.between(95, 165);  // a new kind of winding
        std::int32_t turn = step + random.between(-8, 8);
        std::int32_t length = random.between(100, 200);
        for (int attempt = 0; !fits(turtle.state().heading - turn, length); ++attempt) {
            if (attempt == 10000)
                throw std::logic_error("the spiral cannot stay inside the picture");
            turn = random.between(0, 359);
            if (attempt > 100) length = random.between(10, 200);
        }
        // The same turn, given so that the heading stays in [0, 360) as a script's would.
        const std::int32_t heading = turtle.state().heading;
        turn = heading - (((heading - turn) % 360) + 360) % 360;
        workload.script += "hz(" + std::to_string(turn) + ")d(" + std::to_string(length) + ")";
        turtle.turnRight(turn);
        turtle.move(length, recorder);
        const Segment& drawn = workload.segments.segments.back();
        if (drawn.x2 < penWidth || drawn.x2 >= kPictureWidth - penWidth || drawn.y2 < penWidth ||
            drawn.y2 >= kPictureHeight - penWidth) {
            throw std::logic_error("the spiral left the picture");
        }
    }
    return workload;
}

}  // namespace zelva::bench
