#include "runner/language/move_batch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/language/turtle.h"
#include "tests/support/random_script.h"
#include "tests/support/recording_surface.h"
#include "tests/support/reference_interpreter.h"

namespace zelva {
namespace {

using test::RecordingSurface;

// Moves and turns with the numbers a batch reads, and all it must stop at: long numbers, "ho",
// the other commands, numbers cut by the end of the bytes at hand.
std::string mixedScript(std::uint32_t seed) {
    const char* pieces[] = {"d(120)",
                            "d(-75)",
                            "hz(33)",
                            "lzzz(271)",
                            "d(0)",
                            "hz(-1)",
                            "lzzz(12345678)",
                            "d(5-5)",
                            "ho(90)",
                            "n(1)",
                            "n(0)",
                            "czzzz1)2)3)",
                            "x",
                            "(",
                            "hd(3)",
                            "d(12d(5)",
                            "d(123456789)",
                            "lzzz(--)",
                            "hz(4294967296)"};
    std::string script;
    test::RandomScript(pieces, seed).append(script, 120);
    return script;
}

struct Outcome {
    std::string calls;
    TurtleState turtle;
};

bool operator==(const TurtleState& a, const TurtleState& b) {
    return a.heading == b.heading && a.posX == b.posX && a.posY == b.posY &&
           a.penWidth == b.penWidth;
}

// The script "x" and then `bytes`: the "x" stands for the byte before, never dispatched.
std::string afterAByte(const std::string& bytes, std::size_t from = 0) {
    std::string script = "x";
    script.append(bytes, from);
    return script;
}

// The bytes by the rules, one command at a time, on a turtle with its pen down.
Outcome byTheRules(const std::string& bytes) {
    Turtle turtle(TurtleState{90, 0.0, 0.0, 1});
    RecordingSurface surface;
    interpretByTheRules(afterAByte(bytes), turtle, surface);
    return {surface.joined(), turtle.state()};
}

// A batch read from `from` with the bytes up to `limit` at hand, run, and the rest of the bytes
// after it by the rules.
Outcome batchThenTheRules(const std::string& bytes, std::size_t limit,
                          std::vector<std::int32_t>& prefetched) {
    Turtle turtle(TurtleState{90, 0.0, 0.0, 1});
    RecordingSurface surface;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    MoveBatch batch;
    const std::uint8_t* end =
        readMoveBatch(data, data + limit, turtle.state().heading, batch,
                      [&](std::int32_t heading) { prefetched.push_back(heading); });
    runMoveBatch(batch, turtle, surface);
    interpretByTheRules(afterAByte(bytes, static_cast<std::size_t>(end - data)), turtle, surface);
    return {surface.joined(), turtle.state()};
}

// From every offset of the script (also inside commands), with the bytes at hand ending at
// several distances: the batch and the rest by the rules do what the rules do on all of it.
TEST(MoveBatchTest, RunsWhatTheRulesRunFromEveryOffsetWithAnyBytesAtHand) {
    for (const std::uint32_t seed : {1u, 99u, 31337u}) {
        const std::string script = mixedScript(seed);
        for (std::size_t from = 0; from + kMoveBatchMargin < script.size(); ++from) {
            const std::string bytes = script.substr(from);
            const Outcome expected = byTheRules(bytes);
            for (const std::size_t atHand : {std::size_t{0}, std::size_t{kMoveBatchMargin},
                                             std::size_t{kMoveBatchMargin + 9}, bytes.size()}) {
                std::vector<std::int32_t> prefetched;
                // Never more than there is: near the end, the bytes at hand are all of them.
                const Outcome got =
                    batchThenTheRules(bytes, std::min(atHand, bytes.size()), prefetched);
                ASSERT_EQ(got.calls, expected.calls) << "seed " << seed << " from " << from
                                                     << " with " << atHand << " bytes at hand";
                ASSERT_TRUE(got.turtle == expected.turtle) << "seed " << seed << " from " << from;
            }
        }
    }
}

// A full batch stops after its last move, with the turns after it kept for the next batch.
TEST(MoveBatchTest, StopsAfterItsMostMovesAndHandsOutTheHeadingOfEach) {
    std::string script;
    for (std::size_t i = 0; i < MoveBatch::kMostMoves + 5; ++i) script += "lzzz(10)d(1)";
    const auto* data = reinterpret_cast<const std::uint8_t*>(script.data());
    MoveBatch batch;
    std::vector<std::int32_t> prefetched;
    const std::uint8_t* end = readMoveBatch(data, data + script.size(), 90, batch,
                                            [&](std::int32_t h) { prefetched.push_back(h); });
    EXPECT_EQ(batch.count, MoveBatch::kMostMoves);
    EXPECT_EQ(end - data, static_cast<std::ptrdiff_t>(MoveBatch::kMostMoves * 12));
    EXPECT_EQ(batch.moves[0].turn, 10u);
    EXPECT_EQ(batch.moves[0].distance, 1);
    EXPECT_EQ(batch.turnAfter, 0u);
    ASSERT_GE(prefetched.size(), 2u);
    EXPECT_EQ(prefetched[1], 100);  // the first move's heading
}

}  // namespace
}  // namespace zelva
