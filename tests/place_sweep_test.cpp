#include "runner/place_sweep.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/script_cleaner.h"

namespace zelva {
namespace {

// Every byte's place, one byte at a time: a line ends at each LF, and a column is a character
// of valid UTF-8 or a byte that is not part of any.
std::vector<ScriptPlace> placesByTheRule(const std::string& text) {
    std::vector<ScriptPlace> places;
    std::uint64_t line = 1, column = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = std::uint8_t(text[i]);
        std::size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xF4) {
            const std::size_t need = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : 4;
            std::uint8_t low = 0x80, high = 0xBF;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
            std::size_t got = 1;
            while (got < need && i + got < text.size()) {
                const auto next = std::uint8_t(text[i + got]);
                if (next < low || next > high) break;
                low = 0x80;
                high = 0xBF;
                ++got;
            }
            if (got == need) length = need;
        }
        for (std::size_t j = 0; j < length; ++j) places.push_back({i + j, line, column});
        if (length == 1 && lead == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        i += length;
    }
    return places;
}

std::string randomText(std::mt19937& random, std::size_t size) {
    static const std::vector<std::string> kPieces = {"d(10)",
                                                     "x",
                                                     " ",
                                                     "\n",
                                                     "\r\n",
                                                     "\t",
                                                     "\xc5\xbe",
                                                     "\xe2\x82\xac",
                                                     "\xf0\x9f\x90\xa2",
                                                     "\xe2\x82",
                                                     "\xff",
                                                     "\xc3",
                                                     "ABC",
                                                     "(",
                                                     "-5",
                                                     "\xed\xa0\x80"};
    std::string text;
    while (text.size() < size) text += kPieces[random() % kPieces.size()];
    return text;
}

// The sweep, fed in spans that end anywhere, gives each place asked for, by offset or by the
// index of a kept byte, as the byte-by-byte rule does. Places are asked for of bytes that can
// begin a character, as warnings point at: a continuation byte's column depends on whether its
// sequence turns out whole, which the sweep cannot know before it gets there.
TEST(PlaceSweepTest, PlacesWhatItIsAskedForAsTheRuleDoes) {
    std::mt19937 random(77);
    for (int round = 0; round < 40; ++round) {
        const std::string text = randomText(random, 200 + random() % 3000);
        const std::vector<ScriptPlace> expected = placesByTheRule(text);
        std::vector<std::uint64_t> keptOffsets;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (isKeptByte(std::uint8_t(text[i]))) keptOffsets.push_back(i);
        }
        const std::size_t spanSize = 1 + random() % 300;
        PlaceSweep sweep;
        std::size_t fed = 0;
        const auto feedNext = [&] {
            const std::size_t size = std::min(spanSize, text.size() - fed);
            sweep.passAll();
            sweep.feed({reinterpret_cast<const std::uint8_t*>(text.data()) + fed, size});
            fed += size;
            return size > 0;
        };
        feedNext();
        std::uint64_t at = 0;
        while (true) {
            at += random() % 40;
            if (at >= text.size()) break;
            const bool byKept = random() % 2 == 0 && !keptOffsets.empty();
            std::uint64_t offset = at;
            bool reached;
            if (byKept) {
                auto next = std::lower_bound(keptOffsets.begin(), keptOffsets.end(), at);
                if (next == keptOffsets.end()) break;
                offset = *next;
                at = offset;
                const auto index = std::uint64_t(next - keptOffsets.begin());
                while (!(reached = sweep.reachKept(index)) && feedNext()) {
                }
            } else {
                if ((std::uint8_t(text[offset]) & 0xC0) == 0x80) continue;
                while (!(reached = sweep.reachOffset(offset)) && feedNext()) {
                }
            }
            ASSERT_TRUE(reached) << "round " << round << " offset " << offset;
            const ScriptPlace got = sweep.place();
            ASSERT_EQ(got.offset, expected[offset].offset) << "round " << round;
            ASSERT_EQ(got.line, expected[offset].line) << "round " << round << " offset " << offset;
            ASSERT_EQ(got.column, expected[offset].column)
                << "round " << round << " offset " << offset << " in spans of " << spanSize;
        }
    }
}

}  // namespace
}  // namespace zelva
