// LineIndex: the command of the line seen at a pixel, the one drawn last where lines overlap,
// with no more records kept than lines still seen, however many were drawn, and a tooltip that
// reads as the command's own.
#include "app/insight/line_index.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

#include "app/insight/explained_text.h"

namespace {

using zelva::ExplainedCommand;
using zelva::ExplainedText;
using zelva::IndexedLine;
using zelva::LineIndex;
using zelva::Warning;

ExplainedCommand lineCommand(std::uint64_t index, int fromX, int fromY, int toX, int toY,
                             int width = 1) {
    ExplainedCommand command;
    command.index = index;
    command.command = zelva::Command::Move;
    command.after.penWidth = width;
    command.line = zelva::DrawnLine{fromX, fromY, toX, toY};
    return command;
}

std::uint64_t indexAt(const LineIndex& index, QPoint pixel) {
    const std::optional<IndexedLine> line = index.at(pixel);
    return line ? line->command.index : 0;
}

Warning warningNamed(const std::string& text, std::uint64_t column) {
    Warning warning;
    warning.kind = zelva::WarningKind::NoNumber;
    warning.place = {column - 1, 1, column};
    warning.text = text;
    return warning;
}

TEST(LineIndex, TheLineDrawnLastOwnsThePixel) {
    LineIndex index;
    index.add(lineCommand(1, 400, 400, 400, 300, 5));  // up
    ExplainedCommand turn;
    turn.index = 2;
    index.add(turn);                                   // no line: nothing indexed
    index.add(lineCommand(3, 350, 350, 450, 350, 3));  // across it
    struct Case {
        QPoint at;
        std::uint64_t command;
    };
    const Case cases[] = {
        {{400, 320}, 1},  // the first line alone
        {{402, 320}, 1},  // within its width
        {{400, 350}, 3},  // where they cross
        {{430, 351}, 3},  // the second alone, within its width
        {{430, 353}, 0},  // beside it
        {{-5, 10}, 0},    // outside the picture
        {{900, 10}, 0},
    };
    for (const Case& row : cases)
        EXPECT_EQ(indexAt(index, row.at), row.command) << row.at.x() << "," << row.at.y();
}

TEST(LineIndex, KeepsNoMoreRecordsThanLinesSeen) {
    LineIndex index;
    // 300,000 short lines over the same ten pixels, then one over the first of them: only the
    // last lines of each pixel can still be seen.
    std::uint64_t next = 1;
    for (int i = 0; i < 300000; ++i, ++next) {
        const int x = 10 + i % 10;
        index.add(lineCommand(next, x, 10, x, 11));
    }
    index.add(lineCommand(next, 10, 10, 10, 11));
    EXPECT_LT(index.recordCount(), 70000u);
    EXPECT_EQ(indexAt(index, {10, 10}), next);
    EXPECT_EQ(indexAt(index, {19, 10}), 300000u);
    EXPECT_EQ(indexAt(index, {15, 10}), 299996u);
}

// A script as the index sees it, drawn in rounds over a picture: a dot at every pixel, row by
// row ("d(0)" with the pen down), or one wide line over the whole picture.
enum class Round { Dots, Cover };

struct ScriptCase {
    const char* name;
    std::vector<Round> rounds;
};

// Large enough that one and a half times its pixels is more than 65,536 records past them: the
// bound is then the picture's, not the sweep's minimum.
constexpr int kWidth = 512;
constexpr int kHeight = 300;
constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;

TEST(LineIndex, RecordsStayWithinOneAndAHalfTimesThePixelsWhateverTheScript) {
    const ScriptCase cases[] = {
        {"every pixel a line of its own, round after round", {Round::Dots, Round::Dots}},
        {"lines all hidden under later ones",
         {Round::Dots, Round::Cover, Round::Dots, Round::Cover}},
    };
    for (const ScriptCase& script : cases) {
        SCOPED_TRACE(script.name);
        LineIndex index(QSize(kWidth, kHeight));
        std::vector<std::uint64_t> drawnLast(kPixels, 0);  // the command each pixel shows
        std::uint64_t next = 1;
        std::size_t most = 0;
        bool swept = false;
        // Every tenth command has a warning that names it: warnings go with their lines.
        const auto add = [&](ExplainedCommand command) {
            if (command.index % 10 == 0)
                command.warnings.push_back(warningNamed(std::to_string(command.index), 1));
            const std::size_t before = index.recordCount();
            index.add(command);
            swept = swept || index.recordCount() <= before;
            most = std::max(most, index.recordCount());
        };
        for (const Round round : script.rounds) {
            if (round == Round::Cover) {
                add(lineCommand(next, -kWidth, kHeight / 2, 2 * kWidth, kHeight / 2, 2 * kHeight));
                std::fill(drawnLast.begin(), drawnLast.end(), next++);
                continue;
            }
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    add(lineCommand(next, x, y, x, y));
                    drawnLast[std::size_t(y) * kWidth + x] = next++;
                }
            }
        }
        EXPECT_TRUE(swept);
        EXPECT_LE(most, kPixels + kPixels / 2);
        std::size_t warningsSeen = 0;
        for (std::size_t pixel = 0; pixel < kPixels; pixel += 97) {
            const QPoint at(int(pixel % kWidth), int(pixel / kWidth));
            const std::optional<IndexedLine> line = index.at(at);
            ASSERT_TRUE(line) << at.x() << "," << at.y();
            ASSERT_EQ(line->command.index, drawnLast[pixel]) << at.x() << "," << at.y();
            const std::vector<Warning>& warnings = line->command.warnings;
            if (drawnLast[pixel] % 10 != 0) {
                EXPECT_TRUE(warnings.empty() && !line->warningsCut);
            } else if (!line->warningsCut) {
                // Kept, unless no room was left for it: never another line's.
                ASSERT_EQ(warnings.size(), 1u);
                EXPECT_EQ(warnings[0].text, std::to_string(drawnLast[pixel]));
                ++warningsSeen;
            }
        }
        if (script.rounds.back() == Round::Dots) {
            EXPECT_GT(warningsSeen, 0u);
        }
    }
}

struct TooltipCase {
    const char* name;
    std::string bytes;
    bool bytesCut;       // by the explainer, past 64 bytes
    QString shownBytes;  // as the tooltip shows them
};

TEST(LineIndex, TheTooltipReadsAsTheCommandsOwnWithItsBytesCutAfter16) {
    const TooltipCase cases[] = {
        {"short, a line break and a tab", "d\n(\t10)", false, "d\\n(\\t10)"},
        {"not text",
         "d(\xff\x01"
         "5)",
         false, "d(\\xff\\x015)"},
        {"exactly 16 bytes", "d(12345678901234", false, "d(12345678901234"},
        {"17 bytes", "d(123456789012345)", false, "d(12345678901234..."},
        {"cut by the explainer too", std::string(64, '0'), true, "0000000000000000..."},
        // "č" is two bytes: kept whole or not at all.
        {"a character across the cut", "d(    12345678 \xc4\x8d)", false, "d(    12345678 ..."},
        {"a character just before the cut", "d(   12345678 \xc4\x8dx)", false,
         "d(   12345678 \xc4\x8d..."},
    };
    for (const TooltipCase& row : cases) {
        SCOPED_TRACE(row.name);
        ExplainedCommand command = lineCommand(12345678901, 390, 200, 400, 300, 3);
        command.trigger = {99, 4000000000, 7};
        command.bytes = row.bytes;
        command.bytesCut = row.bytesCut;
        command.length = row.bytesCut ? 100 : row.bytes.size();
        command.numberCount = 1;
        command.numbers = {-100, 0, 0};
        // Far out, half way between two pixels: the client pixel wraps in 32 bits and rounds
        // to even.
        command.after.posX = 5e9 + 0.5;
        command.after.posY = -100.5;
        command.after.heading = -270;
        command.color = 0x0000FF;
        command.warnings = {warningNamed("first", 3), warningNamed("second", 5)};
        LineIndex index;
        index.add(command);

        const std::optional<IndexedLine> line = index.at({395, 250});
        ASSERT_TRUE(line);
        ExplainedCommand expected = command;
        if (row.shownBytes.endsWith(QStringLiteral("..."))) {
            expected.bytes = row.shownBytes.chopped(3).toStdString();
            expected.bytesCut = true;
        }
        const QString tooltip = ExplainedText::summary(*line);
        EXPECT_EQ(tooltip, ExplainedText::summary(expected)) << qPrintable(tooltip);
        EXPECT_TRUE(tooltip.contains(QLatin1Char('"') + row.shownBytes + QLatin1Char('"')))
            << qPrintable(tooltip);
        EXPECT_EQ(line->command.length, command.length);
        EXPECT_EQ(line->command.color, command.color);
        EXPECT_EQ(line->command.after.penWidth, 3);
        EXPECT_FALSE(line->warningsCut);
    }
}

TEST(LineIndex, KeepsTheFirstWarningsOfALineAndSaysWhenThereWereMore) {
    // A picture of 16 x 16 keeps 32 warnings in all, 8 of one line.
    LineIndex index(QSize(16, 16));
    ExplainedCommand many = lineCommand(1, 0, 0, 0, 0);
    for (int i = 1; i <= 10; ++i) many.warnings.push_back(warningNamed(std::to_string(i), i));
    index.add(many);
    for (int i = 0; i < 30; ++i) {
        ExplainedCommand one = lineCommand(2 + i, 1 + i % 15, 1 + i / 15, 1 + i % 15, 1 + i / 15);
        one.warnings.push_back(warningNamed("one", 1));
        index.add(one);
    }
    const QString tooltip = ExplainedText::summary(*index.at({0, 0}));
    EXPECT_TRUE(tooltip.endsWith(QStringLiteral("; 1:8: 8; ..."))) << qPrintable(tooltip);
    EXPECT_EQ(index.at({0, 0})->command.warnings.size(), 8u);
    // 24 lines more had room for their warning, the others say they had one.
    EXPECT_TRUE(ExplainedText::summary(*index.at({9, 2})).endsWith(QStringLiteral("; 1:1: one")));
    const std::optional<IndexedLine> last = index.at({1 + 29 % 15, 1 + 29 / 15});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->command.index, 31u);
    EXPECT_TRUE(last->command.warnings.empty());
    EXPECT_TRUE(ExplainedText::summary(*last).endsWith(QStringLiteral("; ...")));
}

}  // namespace
