#include "tests/support/memory_source.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zelva {
namespace {

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

// The spans the source hands out before its first empty one; afterwards it must stay empty.
std::vector<std::string> spansOf(MemorySource& source) {
    std::vector<std::string> spans;
    for (auto bytes = source.refill(); !bytes.empty(); bytes = source.refill()) {
        spans.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(source.refill().empty());
    return spans;
}

struct SpanCase {
    std::string bytes;
    std::size_t spanSize;
    std::vector<std::string> spans;
};

TEST(MemorySourceTest, HandsOutSpansUpToTheFirstByteTwentySix) {
    const SpanCase table[] = {
        {"", kWhole, {}},
        {"abc", kWhole, {"abc"}},
        {"abcde", 2, {"ab", "cd", "e"}},
        {std::string("a\0\xff", 3), 1, {"a", std::string(1, '\0'), "\xff"}},
        {"ab\x1a"
         "cd",
         kWhole,
         {"ab"}},
        {"\x1a"
         "cd",
         kWhole,
         {}},
        // The end code at the end of a span, and at the start of the next one.
        {"ab\x1a"
         "cd",
         3,
         {"ab"}},
        {"abc\x1a"
         "d\x1a",
         3,
         {"abc"}},
    };
    for (const auto& row : table) {
        MemorySource source(row.bytes, row.spanSize);
        EXPECT_EQ(spansOf(source), row.spans) << row.bytes << " in spans of " << row.spanSize;
    }
}

}  // namespace
}  // namespace zelva
