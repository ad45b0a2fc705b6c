// How the window words a colour command: the colour as the web writes it (red first, though a
// script gives blue first), then the parts as the script gave them, wrapped ones included.
#include "app/insight/explained_text.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "runner/diagnostics/explainer.h"
#include "tests/support/memory_source.h"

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

// A slip's warning in the window says what to write instead, and what goes wrong only because
// of it follows as its notes, each with its place.
TEST(ExplainedTextTest, WarningsCarryTheirAdviceAndNotes) {
    zelva::MemorySource script("pen(1)\ncolr(0,0,255)\nforward(100)\n");
    zelva::Explainer explainer(script);
    zelva::NullSurface nowhere;
    ExplainedCommand command;
    ASSERT_TRUE(explainer.nextWithWarnings(command, nowhere));
    ASSERT_EQ(command.warnings.size(), 1u);
    const zelva::Warning& warning = command.warnings[0];
    EXPECT_EQ(ExplainedText::warning(warning).toStdString(),
              "\",\" inside a number is dropped: the number reads 255; separate the colour's "
              "parts with one byte, as in \"colr(0x0x255)\"");
    EXPECT_EQ(ExplainedText::warning(warning, false).toStdString(),
              "\",\" inside a number is dropped: the number reads 255");
    EXPECT_EQ(ExplainedText::notes(warning).toStdString(),
              "; 2:1: note: \"c\" finds \"f\" where its number should start: its green part is "
              "0; 2:1: note: \"c\" finds \"o\" where its number should start: its red part is 0");
    EXPECT_NE(ExplainedText::summary(command).indexOf(ExplainedText::notes(warning)), -1);
}

}  // namespace

// A reader takes a heading on the compass, 0 to 359; the turtle's own count, which a script's
// turns take anywhere in 32 bits, stands beside it when it differs, also in effect().
TEST(ExplainedTextTest, HeadingIsFoldedWithTheTotalBeside) {
    const struct {
        std::int32_t heading;
        const char* shown;
    } cases[] = {
        {-1503, "297 (total -1503)"},
        {-90, "270 (total -90)"},
        {0, "0"},
        {359, "359"},
        {360, "0 (total 360)"},
        {720, "0 (total 720)"},
        {INT32_MIN, "232 (total -2147483648)"},
        {INT32_MAX, "127 (total 2147483647)"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ExplainedText::heading(row.heading).toStdString(), row.shown) << row.heading;
    }
    ExplainedCommand command;
    command.command = zelva::Command::TurnRight;
    command.numberCount = 1;
    command.numbers = {1593};
    command.after.heading = -1503;
    EXPECT_EQ(ExplainedText::effect(command).toStdString(),
              "turn right 1593: at (400, 400), heading 297 (total -1503), pen up");
}
