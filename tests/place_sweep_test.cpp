#include "runner/places/place_sweep.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/cleaning/script_cleaner.h"
#include "runner/places/display_width.h"
#include "tests/support/random_script.h"

namespace zelva {
namespace {

// Every byte's place, one byte at a time: a line ends at each LF; a display column is reached
// by the widths of the characters of valid UTF-8 before it, a tab moving to the next multiple
// of 8 and each byte that is not part of any taking 1; a byte column by the bytes before it on
// its line, the byte order mark at the start of the script left out.
std::vector<ScriptPlace> placesByTheRule(const std::string& text, ColumnUnit unit) {
    std::vector<ScriptPlace> places;
    std::uint64_t line = 1, column = 1;
    std::size_t lineStart = text.starts_with("\xef\xbb\xbf") ? 3 : 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = std::uint8_t(text[i]);
        std::size_t length = 1;
        char32_t point = lead;
        if (lead >= 0xC2 && lead <= 0xF4) {
            const std::size_t need = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : 4;
            std::uint8_t low = 0x80, high = 0xBF;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
            point = lead & (0x7Fu >> need);
            std::size_t got = 1;
            while (got < need && i + got < text.size()) {
                const auto next = std::uint8_t(text[i + got]);
                if (next < low || next > high) break;
                low = 0x80;
                high = 0xBF;
                point = (point << 6) | (next & 0x3Fu);
                ++got;
            }
            if (got == need) length = need;
        }
        for (std::size_t j = 0; j < length; ++j) {
            const std::size_t offset = i + j;
            const std::uint64_t byteColumn = offset < lineStart ? 1 : offset - lineStart + 1;
            places.push_back({offset, line, unit == ColumnUnit::Byte ? byteColumn : column});
        }
        if (lead == '\n') {
            ++line;
            column = 1;
            lineStart = i + 1;
        } else if (lead == '\t') {
            column = (column - 1) / 8 * 8 + 9;
        } else if (lead >= 0x80 && length == 1) {
            ++column;
        } else {
            column += std::uint64_t(displayWidth(point));
        }
        i += length;
    }
    return places;
}

std::string randomText(std::mt19937& random, std::size_t size) {
    static const char* const kPieces[] = {"d(10)",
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
                                          "\xed\xa0\x80",
                                          "\x01",
                                          "\x7f",
                                          "\t\t",
                                          "\xe4\xb8\xad",
                                          "e\xcc\x81",
                                          "\xc2\x85",
                                          "\xef\xbb\xbf"};
    std::string text = random() % 3 == 0 ? "\xef\xbb\xbf" : "";
    test::RandomScript(kPieces, static_cast<std::uint32_t>(random())).appendUntil(text, size);
    return text;
}

// The sweep, fed in spans that end anywhere, gives each place asked for, by offset or by the
// index of a kept byte, as the byte-by-byte rule does, in either unit. Places are asked for of
// bytes that can begin a character, as warnings point at: a continuation byte's column depends on
// whether its sequence turns out whole, which the sweep cannot know before it gets there.
TEST(PlaceSweepTest, PlacesWhatItIsAskedForAsTheRuleDoes) {
    std::mt19937 random(77);
    for (int round = 0; round < 80; ++round) {
        const std::string text = randomText(random, 200 + random() % 3000);
        const auto unit = round % 2 == 0 ? ColumnUnit::Display : ColumnUnit::Byte;
        const std::vector<ScriptPlace> expected = placesByTheRule(text, unit);
        std::vector<std::uint64_t> keptOffsets;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (isKeptByte(std::uint8_t(text[i]))) keptOffsets.push_back(i);
        }
        const std::size_t spanSize = 1 + random() % 300;
        PlaceSweep sweep(unit);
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

// The columns of the last byte of each text, in both units, as Emacs (display) and Vim (byte)
// put their cursor there.
TEST(PlaceSweepTest, CountsColumnsAsEditorsDo) {
    struct Case {
        const char* text;
        std::uint64_t line, display, byte;
    };
    const Case cases[] = {
        {"\xc4\x8c"
         "ERVEN\xc3\x9d \xc4\x8cTVEREC d",
         1, 17, 20},  // Czech letters: 1 wide, 2 bytes
        {"\td", 1, 9, 2},
        {"abcdefg\td", 1, 9, 9},
        {"abcdefgh\td", 1, 17, 10},
        {"a\t\tb\td", 1, 25, 6},
        {"\xef\xbb\xbf"
         "d",
         1, 1, 1},  // the byte order mark is no part of a column
        {"\xef\xbb\xbf\td", 1, 9, 2},
        {"\xef\xbb\xbfx\nd", 2, 1, 1},
        {"x\n\xef\xbb\xbf"
         "d",
         2, 1, 4},  // inside the script: a character of no width
        {"\xe4\xb8\xad\xe6\x96\x87"
         "d",
         1, 5, 7},  // wide
        {"\xf0\x9f\x90\xa2"
         "d",
         1, 3, 5},  // an emoji is wide too
        {"e\xcc\x81"
         "d",
         1, 2, 4},  // a combining mark takes none
        {"\x01"
         "d",
         1, 3, 2},  // shown as ^A
        {"\x7f"
         "d",
         1, 3, 2},  // shown as ^?
        {"\r\x1b"
         "d",
         1, 5, 3},
        {"\xc2\x85"
         "d",
         1, 5, 3},  // a C1 control character, shown as \205
        {"\xff"
         "d",
         1, 2, 2},  // not UTF-8: 1 a byte
        {"\xe2\x82"
         "d",
         1, 3, 3},  // a sequence cut short: 1 a byte
        {"ab\r\nd", 2, 1, 1},
        {"\t\xc4\x8c\t\xe4\xb8\xad\td", 1, 25, 9},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        for (const auto unit : {ColumnUnit::Display, ColumnUnit::Byte}) {
            PlaceSweep sweep(unit);
            sweep.feed({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
            ASSERT_TRUE(sweep.reachOffset(text.size() - 1));
            const ScriptPlace place = sweep.place();
            EXPECT_EQ(place.line, c.line) << testing::PrintToString(text);
            EXPECT_EQ(place.column, unit == ColumnUnit::Display ? c.display : c.byte)
                << testing::PrintToString(text)
                << (unit == ColumnUnit::Display ? " in display columns" : " in bytes");
        }
    }
}

// The widths wcwidth() gives in a UTF-8 locale (and Emacs's char-width), and what editors show
// for control characters, which wcwidth() gives none.
TEST(DisplayWidthTest, GivesTheWidthEditorsShow) {
    const std::pair<char32_t, int> cases[] = {
        {U'a', 1},    {0x01, 2},    {0x1B, 2},    {0x7F, 2},    {0x85, 4},    {0xA0, 1},
        {0xAD, 1},    {0x10C, 1},   {0x2FF, 1},   {0x300, 0},   {0x301, 0},   {0x378, 1},
        {0x1160, 0},  {0x200B, 0},  {0x200D, 0},  {0xFEFF, 0},  {0x1100, 2},  {0x3000, 2},
        {0x3400, 2},  {0x4E2D, 2},  {0xAC00, 2},  {0xFF01, 2},  {0xFF61, 1},  {0x1F422, 2},
        {0x1F600, 2}, {0x1F1E6, 1}, {0x20000, 2}, {0xE0001, 0}, {0xE0100, 0}, {0x10FFFF, 1},
    };
    for (const auto& [point, width] : cases) {
        EXPECT_EQ(displayWidth(point), width) << "U+" << std::hex << std::uint32_t(point);
    }
}

}  // namespace
}  // namespace zelva
