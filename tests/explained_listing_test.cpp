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

}  // namespace
}  // namespace zelva
