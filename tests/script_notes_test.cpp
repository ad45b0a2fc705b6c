#include "runner/cleaning/script_notes.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "runner/cleaning/cleaning_tap.h"
#include "tests/support/memory_source.h"

namespace zelva {
namespace {

// "KIND BYTE@OFFSET>KEPT" for each note the cleaning finds in `script`, in spans of `spanSize`,
// with a word's text and how many of its letters the working copy keeps ("word l@0>0 Left(90)
// 3").
std::string notesOf(const std::string& script, std::size_t spanSize) {
    MemorySource source(script, spanSize);
    std::string out;
    CleaningTap tap(source,
                    {nullptr,
                     [&](const ScriptNote& note) {
                         switch (note.kind) {
                             case ScriptNote::Kind::Seam: out += "seam "; break;
                             case ScriptNote::Kind::UpperCaseTrigger: out += "upper "; break;
                             case ScriptNote::Kind::CapitalWord: out += "word "; break;
                             case ScriptNote::Kind::WordStart:
                             case ScriptNote::Kind::SeamAhead:
                             case ScriptNote::Kind::LearnerStart:
                             case ScriptNote::Kind::LearnerDropped: return;
                             case ScriptNote::Kind::LearnerWord:
                                 out.append("learner ").append(note.text.data(), note.textLength);
                                 out.append("@").append(std::to_string(note.offset));
                                 out.append(">").append(std::to_string(note.keptAfter));
                                 out.append(" ");
                                 return;
                         }
                         out += char(note.byte);
                         out.append("@").append(std::to_string(note.offset));
                         out.append(">").append(std::to_string(note.keptAfter));
                         if (note.kind == ScriptNote::Kind::CapitalWord) {
                             out.append(" ").append(note.text.data(), note.textLength);
                             out.append(" ").append(std::to_string(note.keptInWord));
                         }
                         out.append(" ");
                     },
                     nullptr});
    while (!tap.refill().empty()) {
    }
    return out;
}

TEST(ScriptNotesTest, FindsWhatTheWorkingCopyLosesWhereverTheSpansEnd) {
    const struct {
        std::string script;
        std::string notes;
    } table[] = {
        {"d(100.5)", "seam .@5>5 "},
        {"d(1 000)", "seam  @3>3 "},
        {"colr(0, 0,255)", "seam ,@6>6 seam ,@9>7 "},
        {"d(1\r\n\t 0)", "seam \r@3>3 "},
        {"d(-  -5)", "seam  @3>3 "},
        {"D(100) N(3)", "upper D@0>0 upper N@7>5 "},
        {"DD(1)", ""},
        // Words with capitals that, in lower case, would run a command reading a number, and
        // those that would not, or that run the same without their capitals.
        {"Left(90)", "word l@0>0 Left(90) 3 "},
        {"x LEFT(90)", "word l@2>1 LEFT(90) 0 "},
        {"RIGHT(90)", "word h@0>0 RIGHT(90) 0 "},
        {"Colr(0x180x230)", "word c@0>0 Colr(0x180x230) 3 "},
        {"COLR(0, 0, 255) ", "word c@0>0 COLR(0, 0, 255)  0 seam ,@6>2 seam ,@9>3 "},
        {"leFt(90)", "word l@0>0 leFt(90) 3 "},
        {"Pen(2) Forward(10) Right(90) hz(90) lzzz(90) czzzz0)0)255)", ""},
        {"A SQUARE: RED PEN, TWO PIXELS WIDE.", ""},
        {"HEAD(5) TURN RIGHT 90 DEGREES", ""},
        {"LEFT(" + std::string(40, '9') + ")", "word l@0>0 LEFT(" + std::string(24, '9') + " 0 "},
        {"d(1 x 2)", ""},
        // Read as the command reader reads it: in lower case, "c" takes "b", "d" and "(" for
        // its three numbers, so "d" never runs; in the other, "c" takes "x", "l", "o" the same
        // way and the "n" at the end runs, with its number past the word.
        {"caaaabD(50)", ""},
        {"dnlcxloladxdnaN(5)", "word n@0>0 dnlcxloladxdnaN(5) 14 "},
        {"A(1) d (5) 7 8", "seam  @12>8 "},
        {"1\xc3\xa9"
         "0",
         "seam \xc3@1>1 "},
        {"d(1)\x1a"
         "2 3",
         ""},
        {"", ""},
        // Learners' words, with their arguments as written; zelva's own words only where
        // their number is not written as zelva reads it.
        {"pen(2) rt(90) fd(5)", "learner rt(90)@7>6 "},
        {"forward(100) right(-90) left (90) fd(5)", ""},
        {"forward 100", "learner forward 100@0>0 "},
        {"color(255, 0, 0)", "learner color(255, 0, 0)@0>0 seam ,@9>9 seam ,@12>10 "},
        {"pu pd\npenup", "learner pu@0>0 learner pd@3>2 learner penup@6>4 "},
        {"go up, turn left", ""},
        {"art(90) Rt(90) rtx(90)", ""},
        {"repeat 4 [fd 100]", "learner repeat 4@0>0 learner fd 100@10>7 "},
    };
    for (const auto& row : table) {
        for (std::size_t spanSize = 1; spanSize <= row.script.size() + 1; ++spanSize) {
            EXPECT_EQ(notesOf(row.script, spanSize), row.notes)
                << row.script << " in spans of " << spanSize;
        }
    }
}

}  // namespace
}  // namespace zelva
