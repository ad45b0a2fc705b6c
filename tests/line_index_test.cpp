// LineIndex: the command of the line seen at a pixel, the one drawn last where lines overlap,
// with no more records kept than lines still seen, however many were drawn.
#include "app/line_index.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

using zelva::ExplainedCommand;
using zelva::LineIndex;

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
    const ExplainedCommand* command = index.at(pixel);
    return command ? command->index : 0;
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

}  // namespace
