// What a drop on the window offers as a script: one local file, named by its bytes.
#include "app/window/dropped_script.h"

#include <optional>
#include <string>

#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using zelva::droppedScript;

// `what` is only printed when a row fails. An empty `script` (`{}` in a row) means that the drop
// must be refused.
struct DropRow {
    const char* what;
    QList<QUrl> urls;
    std::optional<std::string> script;
};

TEST(DroppedScript, OneLocalFileOnly) {
    // fromLocalFile() takes a plain path, so "%" stands for itself there. fromEncoded() takes
    // percent-encoding, so "%E9" is the single byte 0xe9, which must come back unchanged although
    // it is not UTF-8.
    const DropRow rows[] = {
        {"a local file", {QUrl::fromLocalFile("/tmp/s.txt")}, "/tmp/s.txt"},
        {"a space and a percent sign", {QUrl::fromLocalFile("/tmp/a b%.txt")}, "/tmp/a b%.txt"},
        {"not UTF-8", {QUrl::fromEncoded("file:///tmp/caf%E9.txt")}, "/tmp/caf\xe9.txt"},
        {"two files", {QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b")}, {}},
        {"a web address", {QUrl("https://example.org/s.txt")}, {}},
        {"this host by name", {QUrl::fromEncoded("file://localhost/tmp/s.txt")}, "/tmp/s.txt"},
        {"another host", {QUrl::fromEncoded("file://otherhost/tmp/s.txt")}, {}},
        {"a NUL byte", {QUrl::fromEncoded("file:///tmp/a.txt%00junk")}, {}},
        {"nothing", {}, {}},
    };
    for (const auto& row : rows) {
        QMimeData data;
        data.setUrls(row.urls);
        EXPECT_EQ(droppedScript(data), row.script) << row.what;
    }
}

// The same path is accepted above when it comes as a URL, so only the form of the drop differs
// here.
TEST(DroppedScript, TextIsNoScript) {
    QMimeData data;
    data.setText("/tmp/s.txt");
    EXPECT_EQ(droppedScript(data), std::nullopt);
}

}  // namespace
