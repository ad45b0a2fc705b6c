#include "runner/script_notes.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "runner/cleaning_tap.h"
#include "runner/memory_source.h"

namespace zelva {
namespace {

// "KIND BYTE@OFFSET>KEPT" for each note the cleaning finds in `script`, in spans of `spanSize`.
std::string notesOf(const std::string& script, std::size_t spanSize) {
    MemorySource source(script, spanSize);
    std::string out;
    CleaningTap tap(source, {nullptr,
                             [&](const ScriptNote& note) {
                                 out += note.kind == ScriptNote::Kind::Seam ? "seam " : "upper ";
                                 out += char(note.byte);
                                 out.append("@").append(std::to_string(note.offset));
                                 out.append(">").append(std::to_string(note.keptAfter));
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
        {"DD(1)", "upper D@1>0 "},
        {"d(1 x 2)", ""},
        {"A(1) d (5) 7 8", "seam  @12>8 "},
        {"1\xc3\xa9"
         "0",
         "seam \xc3@1>1 "},
        {"d(1)\x1a"
         "2 3",
         ""},
        {"", ""},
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
