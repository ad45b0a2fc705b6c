// How the window words a colour command: the colour as the web writes it (red first, though a
// script gives blue first), then the parts as the script gave them, wrapped ones included.
#include "app/explained_text.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "runner/explainer.h"

namespace {

using zelva::ExplainedCommand;
using zelva::ExplainedText;

TEST(ExplainedTextTest, ColourIsWrittenRedFirstWithThePartsAsGiven) {
    struct Case {
        std::int32_t blue, green, red;
        std::uint32_t pen;  // 0x00BBGGRR, as the run sets it
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 255, 0x0000ff, "colour #ff0000 (blue 0, green 0, red 255)"},
        {255, 0, 0, 0xff0000, "colour #0000ff (blue 255, green 0, red 0)"},
        {300, -1, 16, 0x2cff10, "colour #10ff2c (blue 300, green -1, red 16)"},
    };
    for (const Case& row : cases) {
        ExplainedCommand command;
        command.command = zelva::Command::SetColor;
        command.numberCount = 3;
        command.numbers = {row.blue, row.green, row.red};
        command.color = row.pen;
        EXPECT_EQ(ExplainedText::colour(command).toStdString(), row.expected);
        EXPECT_TRUE(ExplainedText::effect(command).startsWith(QString::fromUtf8(row.expected)));
    }
}

}  // namespace
