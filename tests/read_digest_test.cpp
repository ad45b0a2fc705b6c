/*
 * Checks that a digest taken of one read can tell whether a second read saw the same bytes, even
 * if the second stopped partway. The first read is added and ended, then a Check made from the
 * digest takes the second read, says how far that must go to be comparable, and gives its verdict.
 * The table varies the change made, the stopping place and the span size.
 */
#include "runner/files/read_digest.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include <gtest/gtest.h>

namespace zelva {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSize = 100000;
// Small, so that a test of kSize bytes sees the checkpoints thinned (24 -> 6 of 16 KiB).
constexpr std::uint64_t kInterval = 4096;
// The 24 checkpoints of 4 KiB are too many, and so would be 12 of 8 KiB; 6 of 16 KiB fit.
constexpr std::size_t kMost = 8;

// The seed is fixed, so repeated calls give the same bytes. The top byte is taken because the low
// bits of such a generator repeat after few steps.
Bytes someBytes() {
    Bytes bytes(kSize);
    std::uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = std::uint8_t(x >> 24);
    }
    return bytes;
}

// The last span is cut to what is left, and empty input adds nothing. A span of 0 would loop
// forever.
void feed(std::span<const std::uint8_t> bytes, std::size_t span,
          const std::function<void(std::span<const std::uint8_t>)>& add) {
    for (std::size_t at = 0; at < bytes.size(); at += span) {
        add(bytes.subspan(at, std::min(span, bytes.size() - at)));
    }
}

// The first read saw someBytes(); the second reads `mutate`d bytes in spans of `span`, up to
// `stopAt` (or to its end, which it then meets), then on to where it can be compared.
struct DigestCase {
    const char* name;
    std::function<void(Bytes&)> mutate;
    std::optional<std::size_t> stopAt;
    std::size_t span;
    bool same;
};

// GoogleTest finds this by its name and prints it for a failed row.
void PrintTo(const DigestCase& row, std::ostream* out) { *out << row.name; }

class ReadDigestTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(ReadDigestTest, ASecondReadIsTheSameExactlyWhenItsComparedBytesAre) {
    const DigestCase& row = GetParam();
    const Bytes first = someBytes();
    ReadDigest digest(kInterval, kMost);
    // Split as 65536 and 34464 bytes, unlike the second read, so the verdict must not depend on
    // how the bytes were divided.
    feed(first, 65536, [&](auto bytes) { digest.add(bytes); });
    digest.end();

    Bytes second = first;
    row.mutate(second);
    ReadDigest::Check check(digest);
    const std::size_t stop = std::min(row.stopAt.value_or(second.size()), second.size());
    feed(std::span(second).first(stop), row.span, [&](auto bytes) { check.add(bytes); });
    // A short read that happens to stop at the end has met it as well: cut to 5000 bytes and
    // stopped at 5000, the second read must differ from the longer first.
    if (!row.stopAt || stop == second.size()) check.end();
    // A reader that stopped short reads on, no further than one interval of the thinned digest.
    const std::uint64_t target = check.comparableAt();
    EXPECT_GE(target, stop);
    // Four times 4096 is the thinned interval of 16384. A stop at 5000 is thus read on to 21384 at
    // most, so the change at 40000 goes unseen and that row expects the same.
    EXPECT_LE(target, stop + 4 * kInterval);
    if (target > stop) check.add(std::span(second).subspan(stop, target - stop));
    EXPECT_EQ(check.same(), row.same);
}

const auto kUnchanged = [](Bytes&) {};
// Flips one bit and leaves the size alone, so only the content can give the change away.
const auto kFlipAt = [](std::size_t at) { return [at](Bytes& b) { b[at] ^= 1; }; };

// Offsets 16383 and 16384 lie on either side of the first thinned checkpoint. The swapped rows
// keep the same bytes in another order, which a plain sum would miss.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadDigestTest,
    ::testing::Values(
        DigestCase{"SameInSpansOfOne", kUnchanged, std::nullopt, 1, true},
        DigestCase{"SameInOddSpans", kUnchanged, std::nullopt, 7777, true},
        DigestCase{"SameStoppedShort", kUnchanged, 5000, 4096, true},
        DigestCase{"SameStoppedOnACheckpoint", kUnchanged, 16384, 1000, true},
        DigestCase{"SameStoppedAtTheStart", kUnchanged, 0, 1000, true},
        DigestCase{"ByteChangedFirst", kFlipAt(0), std::nullopt, 4096, false},
        DigestCase{"ByteChangedBeforeACheckpoint", kFlipAt(16383), std::nullopt, 4096, false},
        DigestCase{"ByteChangedAfterACheckpoint", kFlipAt(16384), std::nullopt, 4096, false},
        DigestCase{"ByteChangedLast", kFlipAt(kSize - 1), std::nullopt, 4096, false},
        DigestCase{"ByteChangedPastAShortReadButInItsInterval", kFlipAt(9000), 5000, 4096, false},
        DigestCase{"ByteChangedBeyondWhatAShortReadCompares", kFlipAt(40000), 5000, 4096, true},
        DigestCase{"Truncated", [](Bytes& b) { b.resize(90000); }, std::nullopt, 4096, false},
        DigestCase{"TruncatedWhereAShortReadStops", [](Bytes& b) { b.resize(5000); }, 5000, 4096,
                   false},
        DigestCase{"Grown", [](Bytes& b) { b.push_back('x'); }, std::nullopt, 4096, false},
        DigestCase{"StripesSwapped", [](Bytes& b) { std::swap_ranges(&b[64], &b[96], &b[96]); },
                   std::nullopt, 4096, false},
        DigestCase{"BlocksSwapped", [](Bytes& b) { std::swap_ranges(&b[0], &b[1024], &b[1024]); },
                   std::nullopt, 4096, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelva
