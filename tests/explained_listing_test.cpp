#include "cli/explained_listing.h"

#include <string>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <gtest/gtest.h>

namespace zelva {
namespace {

// The bytes a JSON string stands for, reading U+DC80 to U+DCFF as the bytes 0x80 to 0xff.
std::string bytesOf(const QString& text) {
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF &&
            (i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode()))) {
            bytes += char(unit - 0xDC00);
        } else {
            const int length = QChar::isHighSurrogate(unit) ? 2 : 1;
            bytes += text.mid(i, length).toUtf8().toStdString();
            i += length - 1;
        }
    }
    return bytes;
}

// Any bytes come back from the JSON exactly, whatever a JSON reader makes of them.
TEST(ExplainedListingTest, JsonStringsGiveBackEveryByte) {
    const struct {
        std::string bytes;
        std::string json;
    } table[] = {
        {"d(100)", "\"d(100)\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"a\tb\r\nc\x01\x7f", "\"a\\tb\\r\\nc\\u0001\\u007f\""},
        {"\xc5\xbe\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xa2",
         "\"\xc5\xbe\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xa2\""},
        {"1\xff"
         "0",
         "\"1\\udcff0\""},
        {"\xe2\x82", "\"\\udce2\\udc82\""},             // cut short
        {"\xc0\x80", "\"\\udcc0\\udc80\""},             // overlong
        {"\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},  // a surrogate
        {"\xf5\x80\x80\x80", "\"\\udcf5\\udc80\\udc80\\udc80\""},
        {"\x80x", "\"\\udc80x\""},
        // Characters a terminal or a line-splitting reader acts on are escaped, yet read back
        // as they were: the C1 controls (U+0085 is a new line), the bidirectional controls, the
        // line and paragraph separators.
        {"\xc2\x9b\xe2\x80\xae\xe2\x81\xa9", "\"\\u009b\\u202e\\u2069\""},
        {"\xc2\x85\xe2\x80\xa8\xe2\x80\xa9", "\"\\u0085\\u2028\\u2029\""},
    };
    for (const auto& row : table) {
        std::string json;
        appendJsonString(json, row.bytes);
        EXPECT_EQ(json, row.json) << row.bytes;
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString("{\"s\":" + json + "}"), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
        EXPECT_EQ(bytesOf(document.object()["s"].toString()), row.bytes) << json;
    }
}

// The bytes of a command as the text listing quotes them.
std::string quotedInTextListing(const std::string& bytes) {
    ExplainedCommand command;
    command.index = 1;
    command.command = Command::Move;
    command.bytes = bytes;
    std::string line;
    appendTextCommand(line, command);
    const std::string before = "1:1 #1 ";
    EXPECT_TRUE(line.starts_with(before)) << line;
    return line.substr(before.size(), line.rfind(" move ") - before.size());
}

// A listing goes to a terminal: no byte of a script may steer it, while text stays readable.
TEST(ExplainedListingTest, TextEscapesWhatATerminalWouldActOn) {
    const struct {
        std::string bytes;
        std::string quoted;
    } table[] = {
        {"d(100)", "\"d(100)\""},
        {"say \"hi\" \\ \n\r\t", "\"say \\\"hi\\\" \\\\ \\n\\r\\t\""},
        {"\x1b[2J\x07\x7f", "\"\\x1b[2J\\x07\\x7f\""},
        // Text in any script passes as it is, the neighbours of the controls below too.
        {"\xc5\xbe\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xa2",
         "\"\xc5\xbe\xc3\xa9\xe2\x82\xac\xf0\x9f\x90\xa2\""},
        {"\xc2\xa0\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\"\xc2\xa0\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\""},
        // The line and paragraph separators, U+2028 and U+2029, break lines where they show.
        {"\xe2\x80\xa8\xe2\x80\xa9", "\"\\u2028\\u2029\""},
        // The C1 controls, U+0080 to U+009F: next line, the control sequence introducer, ...
        {"\xc2\x80\xc2\x85\xc2\x9b\xc2\x9f", "\"\\u0080\\u0085\\u009b\\u009f\""},
        // The bidirectional embeddings and overrides, U+202A to U+202E, and isolates, U+2066 to
        // U+2069, here inside a number as a script could hide them.
        {"d(1\xe2\x80\xaa\xe2\x80\xae"
         "0)",
         "\"d(1\\u202a\\u202e0)\""},
        {"\xe2\x81\xa6\xe2\x81\xa9", "\"\\u2066\\u2069\""},
        // Bytes that are not UTF-8, the lead of a control cut short among them.
        {"\x9b\xff", "\"\\x9b\\xff\""},
        {"x\xc2", "\"x\\xc2\""},
        {"\xe2\x80", "\"\\xe2\\x80\""},
    };
    for (const auto& row : table)
        EXPECT_EQ(quotedInTextListing(row.bytes), row.quoted) << row.bytes;
}

}  // namespace
}  // namespace zelva
