/*
 * Puts scripts through cleanScript on real files and checks which bytes reach the copy. Small
 * scripts are compared with results spelled out by hand, large ones with a simple model built on
 * isKeptByte and kEndCode. The model takes its alphabet from those two, so only the spelled-out
 * results pin the alphabet itself.
 */
#include "runner/cleaning/script_cleaner.h"

#include <random>

#include <gtest/gtest.h>

#include "runner/files/char_reader.h"
#include "runner/files/char_writer.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::ScratchDir;

// The bare file names work only while the scratch folder is the current one. Both files are closed
// before the copy is read back.
std::string clean(const std::string& script) {
    ScratchDir dir;
    dir.write("script.txt", script);
    {
        CharReader reader("script.txt");
        CharWriter writer("copy.txt");
        cleanScript(reader, writer);
        reader.close();
        writer.close();
    }
    return dir.read("copy.txt");
}

// The cleaning pass as the rules state it, a byte at a time.
std::string cleanByTheRules(const std::string& script) {
    std::string kept;
    // Unsigned, because a plain char may be negative from 0x80 up and would not compare as a byte
    // value.
    for (unsigned char c : script) {
        if (c == kEndCode) break;
        if (isKeptByte(c)) kept += static_cast<char>(c);
    }
    return kept;
}

struct CleanCase {
    std::string script;
    std::string workingCopy;
};

class CleanScriptTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanScriptTest, KeepsOnlyTheLanguagesBytes) {
    EXPECT_EQ(clean(GetParam().script), GetParam().workingCopy);
}

// The literals are split after \x1a because the "d" would otherwise be read as another hex digit.
// The length 11 is 4 bytes of "n(1)", the end code and 6 bytes of "d(100)".
INSTANTIATE_TEST_SUITE_P(Scripts, CleanScriptTest,
                         ::testing::Values(CleanCase{"Pen(2) D(10)", "en(2)(10)"},
                                           CleanCase{"", ""}, CleanCase{"  \r\n\t \r\n", ""},
                                           CleanCase{std::string("n(1)\x1a"
                                                                 "d(100)",
                                                                 11),
                                                     "n(1)"},
                                           CleanCase{std::string("\x1a"
                                                                 "d(100)"),
                                                     ""},
                                           CleanCase{"pen(1), forward(10). Zpět!",
                                                     "pen(1)forward(10)pt"},
                                           CleanCase{"a-z(0-9)A-Z[]{}", "a-z(0-9)-"}));

TEST(CleanScriptTest, EveryByteValueIsJudgedByTheAlphabet) {
    std::string all;
    for (int c = 0; c < 256; ++c) {
        // The end code is left out since it would cut off every byte after it, the whole expected
        // alphabet included.
        if (c != kEndCode) all += static_cast<char>(c);
    }
    EXPECT_EQ(clean(all), "()-0123456789abcdefghijklmnopqrstuvwxyz");
}

TEST(CleanScriptTest, LargeScriptsMatchTheByteByByteRule) {
    // Several buffers of text mixing kept and dropped bytes, with the end code far in.
    std::mt19937 random(12345);
    const std::string alphabet = "abcdxyz()-0189 ABCXYZ.,;\r\n\t\xc3\xa9";
    std::string mixed;
    for (int i = 0; i < 3'000'000; ++i) {
        // A multiple of 3 gives a run of that length, anything else a single byte: 9 appends nine,
        // 10 appends one, 0 appends none.
        const int run = static_cast<int>(random() % 40);
        const char c = alphabet[random() % alphabet.size()];
        mixed.append(static_cast<std::size_t>(run % 3 == 0 ? run : 1), c);
    }
    // The last 999 bytes must be dropped, whatever they are.
    mixed[mixed.size() - 1000] = static_cast<char>(kEndCode);
    // And text that is kept whole, in more than one buffer.
    std::string dense;
    for (int i = 0; i < 1'000'003; ++i) dense += static_cast<char>('a' + i % 26);
    for (const std::string* script : {&mixed, &dense}) {
        EXPECT_EQ(clean(*script), cleanByTheRules(*script)) << script->size();
    }
}

// Without truncation the shorter copy would keep the first one's tail, as "d(1)ard(100)right(90)"
// and so on.
TEST(CleanScriptTest, SecondRunOverwritesTheWorkingCopyWithTheNewLength) {
    ScratchDir dir;
    dir.write("long.txt", "forward(100) right(90) forward(100)");
    dir.write("short.txt", "d(1)");
    for (const char* script : {"long.txt", "short.txt"}) {
        CharReader reader(script);
        CharWriter writer("copy.txt");
        cleanScript(reader, writer);
        reader.close();
        writer.close();
    }
    EXPECT_EQ(dir.read("copy.txt"), "d(1)");
}

}  // namespace
}  // namespace zelva
