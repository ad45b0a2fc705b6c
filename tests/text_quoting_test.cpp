// The one quoting of bytes from scripts and file names, in each of its styles.
#include "runner/places/text_quoting.h"

#include <string>

#include <gtest/gtest.h>

namespace zelva {
namespace {

struct QuotingCase {
    std::string bytes;
    std::string message;
    std::string cString;
    std::string json;
    std::string fixIt;
};

TEST(TextQuoting, EachStyleShowsEveryByteSafely) {
    const QuotingCase cases[] = {
        {"left(90)", "left(90)", "left(90)", "left(90)", "left(90)"},
        {"say \"hi\"", "say \"hi\"", "say \\\"hi\\\"", "say \\\"hi\\\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b", "a\\\\b", "a\\\\b", "a\\\\b"},
        {"\n\r\t", "\\n\\r\\t", "\\n\\r\\t", "\\n\\r\\t", "\\012\\015\\011"},
        // An escape sequence that would clear the screen and set the title, and a bell.
        {"\x1b[2J\x1b]0;x\x07", "\\x1b[2J\\x1b]0;x\\x07", "\\x1b[2J\\x1b]0;x\\x07",
         "\\u001b[2J\\u001b]0;x\\u0007", "\\033[2J\\033]0;x\\007"},
        {"\x7f", "\\x7f", "\\x7f", "\\u007f", "\\177"},
        // Valid text shows as it is; the fix-it is ASCII, as GCC writes it.
        {"\xc5\x99\xc3\xa1"
         "d",
         "\xc5\x99\xc3\xa1"
         "d",
         "\xc5\x99\xc3\xa1"
         "d",
         "\xc5\x99\xc3\xa1"
         "d",
         "\\305\\231\\303\\241d"},
        // The C1 controls (U+0085 is a new line, U+009B a control sequence), the line and
        // paragraph separators and a right-to-left override are characters that readers act on.
        {"\xc2\x85\xc2\x9b", "\\u0085\\u009b", "\\u0085\\u009b", "\\u0085\\u009b",
         "\\302\\205\\302\\233"},
        {"\xe2\x80\xa8\xe2\x80\xa9", "\\u2028\\u2029", "\\u2028\\u2029", "\\u2028\\u2029",
         "\\342\\200\\250\\342\\200\\251"},
        {"\xe2\x80\xae"
         "abc",
         "\\u202eabc", "\\u202eabc", "\\u202eabc", "\\342\\200\\256abc"},
        {"\xe2\x81\xa6", "\\u2066", "\\u2066", "\\u2066", "\\342\\201\\246"},
        // Bytes that are not UTF-8: by their values, in JSON as Python's surrogateescape does.
        {"\xff\xc3(", "\\xff\\xc3(", "\\xff\\xc3(", "\\udcff\\udcc3(", "\\377\\303("},
        {std::string(1, '\0'), "\\x00", "\\x00", "\\u0000", "\\000"},
        // Long runs of plain text go eight bytes at a time; a control after them is still seen.
        {"abcdefghijklmnop\x1b", "abcdefghijklmnop\\x1b", "abcdefghijklmnop\\x1b",
         "abcdefghijklmnop\\u001b", "abcdefghijklmnop\\033"},
    };
    for (const QuotingCase& each : cases) {
        SCOPED_TRACE(each.message);
        EXPECT_EQ(quoted(each.bytes, Quoting::Message), each.message);
        EXPECT_EQ(quoted(each.bytes, Quoting::CString), each.cString);
        EXPECT_EQ(quoted(each.bytes, Quoting::Json), each.json);
        EXPECT_EQ(quoted(each.bytes, Quoting::FixIt), each.fixIt);
    }
}

TEST(TextQuoting, NoByteBecomesMoreThanTheRoomPromised) {
    // Every byte value alone, and each three-byte character that is acted on.
    for (int c = 0; c < 256; ++c) {
        const std::string byte(1, char(c));
        for (const Quoting style :
             {Quoting::Message, Quoting::CString, Quoting::Json, Quoting::FixIt}) {
            EXPECT_LE(quoted(byte, style).size(), kMostQuotedPerByte) << c;
        }
    }
    EXPECT_LE(quoted("\xe2\x80\xae", Quoting::Json).size(), 3 * kMostQuotedPerByte);
}

}  // namespace
}  // namespace zelva
