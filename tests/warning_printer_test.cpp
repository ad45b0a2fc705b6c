#include "cli/warning_printer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace zelva {
namespace {

std::string printed(bool placed) {
    Warning slip;
    slip.ref = PlaceRef::keptByte(4);
    slip.place = {9, 2, 4};
    slip.text = "\".\" inside a number is dropped";
    slip.advice = "did you mean \"1\"?";
    FixIt fix;
    fix.fromPlace = slip.place;
    fix.toPlace = {11, 2, 6};
    slip.fixes.push_back(fix);
    Warning note;
    note.place = {20, 3, 1};
    note.text = "the turtle moves 15";
    slip.notes.push_back(note);
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    {
        WarningPrinter printer("s.txt", out, nullptr, true);
        if (!placed) printer.withoutPlaces();
        printer.print(slip);
        printer.finish();
    }
    std::fclose(out);
    std::string lines(text, size);
    std::free(text);
    return lines;
}

// Warnings that could not be placed are printed as GCC prints a warning without a place, so that
// no editor jumps to a line they are not about; fix-its, which need places, are left out.
TEST(WarningPrinterTest, PrintsWarningsWithoutPlacesAsGccDoes) {
    EXPECT_EQ(printed(true),
              "s.txt:2:4: warning: \".\" inside a number is dropped; did you mean \"1\"?\n"
              "fix-it:\"s.txt\":{2:4-2:6}:\"\"\n"
              "s.txt:3:1: note: the turtle moves 15\n");
    EXPECT_EQ(printed(false),
              "s.txt: warning: \".\" inside a number is dropped; did you mean \"1\"?\n"
              "s.txt: note: the turtle moves 15\n");
}

}  // namespace
}  // namespace zelva
