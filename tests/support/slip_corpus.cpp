/*
 * Holds a table of small drawing scripts with the warnings expected for them, and turns a list of
 * warnings into the two text forms the table uses. slipCorpus() builds the table on its first call
 * and adds the example scripts read from disk. kindsOf() writes places and kinds in the order the
 * warnings come, through placedKind(); toldOf() sorts them first and writes the full messages. The
 * expected strings are literal copies of those forms, so a change to a separator, a kind's name or
 * a message's wording has to be made in the rows too.
 */
#include "tests/support/slip_corpus.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runner/diagnostics/warning_lines.h"

namespace zelva::test {
namespace {

// Draws a line, so that a script of one slip warns of that slip alone.
constexpr char kDraws[] = "pen(1) forward(10)\n";

// Both numbers count from 1, and the column is a screen column, not a byte offset, as the rows
// show: in `\td(1,0)` the tab fills columns 1 to 8, `d` stands at 9 and the comma at 12. A
// two-byte letter takes one column, and so does a single byte that is not valid UTF-8.
std::string placeText(const ScriptPlace& place) {
    return std::to_string(place.line) + ":" + std::to_string(place.column);
}

// These names are part of the expected strings in the rows. The switch has no default, so a
// compiler that checks enum switches can point out a new kind left without a case. The remarks on
// the cases rest on a rule the rows show: a command is one lower-case letter that passes over a
// fixed number of bytes before its number, 1 for `n` and `d`, 2 for `h`, 4 for `l` and `c`.
const char* kindName(WarningKind kind) {
    switch (kind) {
        // The byte after those passed over cannot start a number, so the command works with 0. In
        // `l(90)d(100)`, `l` passes over `(90)`, lands on `d` and turns by 0.
        case WarningKind::NoNumber: return "NoNumber";
        // The bytes passed over reach into the number: `h(90)` loses `(9` and reads 0, while
        // `hz(90)` loses `z(` and reads 90. A lost minus counts too: `h(-90)` reads 90.
        case WarningKind::NumberCut: return "NumberCut";
        // The place is that of the dropped byte, not of the number: in `xn(3) forward(100.5)` the
        // point is at column 18, and the digits on both sides of it join into 1005.
        case WarningKind::DroppedInNumber: return "DroppedInNumber";
        // In `hd(5)` the two bytes that `h` passes over are `d(`, so the move does not run and `h`
        // takes the 5.
        case WarningKind::TriggerSkipped: return "TriggerSkipped";
        // Here the letter comes once a number has begun: in `d(12d(5)` the second `d` closes the
        // 12 and is used up by that, so no move of 5 follows.
        case WarningKind::TriggerEndsNumber: return "TriggerEndsNumber";
        // A colour part wraps modulo 256: 300 becomes 300 - 256 = 44, and -1 becomes 255. `c`
        // reads its parts in the order blue, green, red, so the -1 in `czzzz0)-1)0)` is the green
        // one.
        case WarningKind::ColorWraps: return "ColorWraps";
        // Numbers wrap modulo 2^32 into the signed range: 99999999999 - 23 * 4294967296 =
        // 1215752191, and -2147483649 + 4294967296 = 2147483647. The two ends of the range
        // themselves give no warning, which CarefulNumbersAtTheEnds pins down.
        case WarningKind::NumberWraps: return "NumberWraps";
        // The first byte of a script never runs, so the `x` that opens many rows keeps a command
        // from standing there. Taking it out of such a row would change the expected kinds and
        // shift the columns.
        case WarningKind::FirstByteTrigger: return "FirstByteTrigger";
        // For a command given as a single letter, as in `N(3)`; a command word with capitals, such
        // as `Left(90)`, is CapitalWord.
        case WarningKind::UpperCaseTrigger: return "UpperCaseTrigger";
        // Placed at 1:1 in the rows, whatever the cause. Where a row holds other warnings too,
        // this one comes last in the list and yet is printed first, because toldOf() sorts.
        case WarningKind::NothingDrawn: return "NothingDrawn";
        // Told once, at the first line wholly outside, with the others counted in its text. In
        // `xn(1) lzzz(90) d(500) d(10) d(10)` the turtle moves from x = 400 to x = -100; that line
        // starts inside the picture and does not count, so the place is the next move, 1:23, and
        // one more line is counted.
        case WarningKind::LinesOutside: return "LinesOutside";
        // A capital matters when it takes away the letter that runs: `Left(90)` loses its `l` and
        // does not turn, but `Forward(100)` and `Right(90)` keep their `d` and `h` and bring no
        // warning. In `Colr(0x180x230)` the remaining `l` runs instead, passes over `r(0x` and
        // reads 180.
        case WarningKind::CapitalWord: return "CapitalWord";
        // Needs digits after the word: `ho(90)` and `ho9` are warned of, a bare `ho` before `d(5)`
        // is not.
        case WarningKind::NoTurn: return "NoTurn";
        // Placed where the number starts, not where it ends: column 9 in `xn(3) d(1e3)`, where the
        // `e` closes the 1. An `x` between colour parts closes a number as well, but it is a
        // proper separator there, so `colr(0x0x255)` gives no warning.
        case WarningKind::NumberEndsEarly: return "NumberEndsEarly";
        // The minus is no subtraction: `10-0` yields the digits 100 and a negative sign, so -100.
        case WarningKind::MinusInside: return "MinusInside";
        // Stands in for NothingDrawn when a negative width is what leaves the script without a
        // line, so that one slip gets one warning.
        case WarningKind::PenLifted: return "PenLifted";
        // Occurs in the rows only as a note, inside the brackets of a CapitalWord or a
        // LearnerWord.
        case WarningKind::RunsInstead: return "RunsInstead";
        // Covers a word that is no command here, such as `turnright`, and also a proper word whose
        // number is badly written: `forward(1e3)` is told as this kind, while the short `d(1e3)`
        // is NumberEndsEarly.
        case WarningKind::LearnerWord: return "LearnerWord";
    }
    // Reached only by a value without a case above; it keeps the function from ending without a
    // return.
    return "?";
}

// Writes a warning followed by its notes in square brackets, calling itself for each note, so
// notes of notes would nest. The brackets and commas mark what belongs to one warning, against the
// semicolons that kindsOf() puts between warnings: `2:7 DroppedInNumber [2:1 NoNumber, 2:1
// NoNumber]` is a single warning with two notes.
std::string placedKind(const Warning& warning) {
    std::string text = placeText(warning.place) + " " + kindName(warning.kind);
    // A warning without notes gets no brackets; this is also where the recursion ends.
    if (warning.notes.empty()) return text;
    text += " [";
    for (std::size_t i = 0; i < warning.notes.size(); ++i) {
        if (i > 0) text += ", ";
        text += placedKind(warning.notes[i]);
    }
    return text + "]";
}

// ZELVA_EXAMPLES has to be defined as the path of the examples folder. Binary mode keeps the line
// ends as they are stored. A file that cannot be opened raises no exception: nothing is inserted
// and the result is an empty string.
std::string example(const char* name) {
    std::ifstream file(std::string(ZELVA_EXAMPLES) + "/" + name + ".txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// Callers share one table: the reference stays valid until static objects are destroyed, and the
// rows cannot be changed through it.
const std::vector<Slip>& slipCorpus() {
    // A lambda called on the spot fills the vector during the static's initialisation, so the
    // table can be const and still gain rows in a loop. Concurrent first calls wait for it to
    // finish, and the example files are read at that moment and not again. The rows for the
    // examples give just a name and a script, leaving the remaining members at their defaults.
    static const std::vector<Slip> corpus = [] {
        std::vector<Slip> rows = {
            {"DecimalPoint", "xn(3) forward(100.5)", "1:18 DroppedInNumber",
             "1:18: warning: \".\" inside a number is dropped: the number reads 1005; numbers are "
             "whole: did you mean \"100\"?\n"},
            {"PenOfTurn", "xn(3) turnright(90) d(100)",
             "1:7 LearnerWord [1:10 RunsInstead, 1:10 NoNumber, 1:14 RunsInstead]; 1:1 "
             "NothingDrawn",
             "1:1: warning: the script draws nothing: no move with the pen down; move after a pen "
             "above 0, as in \"pen(1) forward(100)\"\n"
             "1:7: warning: \"turnright\" turns right in KTurtle; zelva has no such command; "
             "did you mean \"right(90)\"?\n"
             "1:10: note: \"n\" runs instead: the pen goes up\n"
             "1:10: note: \"n\" passes over \"r\" and finds \"i\" where its number should start: "
             "the pen goes up\n"
             "1:14: note: \"h\" runs instead: it turns right by 90\n",
             "1:7"},
            {"CommentLine", "xn(3) d(10)\n# now the roof\nd(10)", "2:3 NoNumber; 2:8 NoNumber",
             "2:3: warning: \"n\" passes over \"o\" and finds \"w\" where its number should start: "
             "the pen goes up; write comments in upper case, which the cleaning drops; if \"n\" is "
             "not meant as a command, write it as \"N\"\n"
             "2:8: warning: \"h\" passes over \"er\" and finds \"o\" where its number should "
             "start: it turns right by 0; write comments in upper case, which the cleaning drops; "
             "if \"h\" is not meant as a command, write it as \"H\"\n"},
            {"TurnCutsItsNumber", "xn(3) hz(90) h(90) d(10)", "1:14 NumberCut",
             "1:14: warning: \"h\" passes over \"(9\" and starts its number inside the digits: it "
             "reads 0; did you mean \"hz(90)\"?\n"},
            {"TurnLosesItsMinus", "xn(3) h(-90) d(10)", "1:7 NumberCut",
             "1:7: warning: \"h\" passes over \"(-\" and starts its number inside the digits: it "
             "reads 90; did you mean \"hz(-90)\"?\n"},
            {"MoveSkipsADigit", "xn(3) d12", "1:7 NumberCut",
             "1:7: warning: \"d\" passes over \"1\" and starts its number inside the digits: it "
             "reads 2; did you mean \"d(12\"?\n"},
            {"TriggerEndsANumber", "xn(3) d(12d(5)", "1:11 TriggerEndsNumber",
             "1:11: warning: \"d\" ends the number of \"d\" and does not run; end the number "
             "before it, as in \"12)d\"\n"},
            {"LeftSwallowsTheNextMove", "xn(3) l(90)d(100)",
             "1:7 NoNumber [1:12 TriggerEndsNumber]; 1:1 NothingDrawn",
             "1:1: warning: the script draws nothing: no move with the pen down; move after a pen "
             "above 0, as in \"pen(1) forward(100)\"\n"
             "1:7: warning: \"l\" passes over \"(90)\" and finds \"d\" where its number should "
             "start: it turns left by 0; did you mean \"lzzz(90)\"?\n"
             "1:12: note: \"d\" ends the number of \"l\" and does not run\n",
             "1:7"},
            {"TriggerSkipped", "xn(3) hd(5) d(10)", "1:8 TriggerSkipped",
             "1:8: warning: \"d\" is passed over by \"h\" before its number, and does not run; if "
             "\"h\" is not meant as a command, write it as \"H\", which the cleaning drops\n"},
            {"ColorAbove255", "xn(2) czzzz300)0)0) d(10)", "1:12 ColorWraps",
             "1:12: warning: the blue part 300 is outside 0..255: it counts as 44; a part goes "
             "from 0 to 255: did you mean \"255\"?\n"},
            {"ColorBelow0", "xn(2) czzzz0)-1)0) d(10)", "1:14 ColorWraps",
             "1:14: warning: the green part -1 is outside 0..255: it counts as 255; a part goes "
             "from 0 to 255: did you mean \"0\"?\n"},
            {"ColorOpensWithBracket", "xn(2) czzzz(255)0)0) d(10)", "1:7 NoNumber",
             "1:7: warning: \"c\" passes over \"zzzz\" and finds \"(\" where its number should "
             "start: its blue part is 0; \"c\" passes over 4 bytes before its number: did you mean "
             "\"czzz(\"?\n"},
            {"FirstByte", "d(100) n(3) d(50)", "1:1 FirstByteTrigger",
             "1:1: warning: \"d\" is the first byte of the working copy, which never runs; put a "
             "byte that is no command before it, as in \"x\"\n"},
            {"UpperCase", "x N(3) D(100)",
             "1:3 UpperCaseTrigger; 1:8 UpperCaseTrigger; 1:1 NothingDrawn",
             "1:1: warning: the script draws nothing: the pen never goes down; put the pen down "
             "first, as in \"pen(1)\"\n"
             "1:3: warning: \"N\" is upper case, which the cleaning drops: no command runs here; "
             "did you mean \"n(3)\"?\n"
             "1:8: warning: \"D\" is upper case, which the cleaning drops: no command runs here; "
             "did you mean \"d(100)\"?\n",
             "1:3"},
            // A command word with capitals, told at the word; the command that runs in its place,
            // and what goes wrong with it, are its notes.
            {"CapitalWord", "xn(3) Left(90) d(10)", "1:7 CapitalWord",
             "1:7: warning: \"Left\" has capitals, which the cleaning drops, so it does not turn "
             "left; did you mean \"left(90)\"?\n"},
            {"CapitalWordRunsAnother", "xn(3) Colr(0x180x230) d(10)",
             "1:7 CapitalWord [1:9 RunsInstead, 1:14 NumberEndsEarly]",
             "1:7: warning: \"Colr\" has capitals, which the cleaning drops, so it does not set "
             "the colour; did you mean \"colr(0x180x230)\"?\n"
             "1:9: note: \"l\" runs instead: it turns left by 180\n"
             "1:14: note: \"l\" reads 180: its number ends at \"x\", and \"230)\" after it is "
             "passed over\n"},
            {"NoTurn", "xn(3) ho(90) d(10)", "1:7 NoTurn",
             "1:7: warning: \"ho\" ends the command with no turn, and \"(90)\" after it is passed "
             "over; to turn right, did you mean \"hz(90)\"?\n"},
            {"NoTurnBeforeDigits", "xn(3) ho9 d(10)", "1:7 NoTurn",
             "1:7: warning: \"ho\" ends the command with no turn, and \"9\" after it is passed "
             "over; to turn right, did you mean \"hz(9)\"?\n"},
            {"NumberEndsEarly", "xn(3) d(1e3)", "1:9 NumberEndsEarly",
             "1:9: warning: \"d\" reads 1: its number ends at \"e\", and \"3)\" after it is passed "
             "over; numbers are written out in digits: did you mean \"1000\"?\n"},
            {"MinusInside", "xn(3) d(10-0)", "1:9 MinusInside",
             "1:9: warning: \"10-0\" reads -100: a \"-\" anywhere in a number makes all of it "
             "negative; write the minus first, as in \"-100\", or leave it out, as in \"100\"\n"},
            {"PenLifted", "x pen(-2) d(10) hz(90) d(10)", "1:5 PenLifted",
             "1:5: warning: \"n\" reads -2, which lifts the pen, and the script draws nothing; a "
             "width above 0 puts the pen down: did you mean \"2\"?\n"},
            // One slip, one warning: the parts read after the comma's are its notes.
            {"ColorCommas", "xn(3)\ncolr(0,0,255)\nforward(10)",
             "2:7 DroppedInNumber [2:1 NoNumber, 2:1 NoNumber]",
             "2:7: warning: \",\" inside a number is dropped: the number reads 255; separate the "
             "colour's parts with one byte, as in \"colr(0x0x255)\"\n"
             "2:1: note: \"c\" finds \"f\" where its number should start: its green part is 0\n"
             "2:1: note: \"c\" finds \"o\" where its number should start: its red part is 0\n"},
            {"NumberWraps", "xn(3) d(99999999999)", "1:9 NumberWraps",
             "1:9: warning: 99999999999 is outside the 32-bit range: it wraps to 1215752191; write "
             "a number from -2147483648 to 2147483647\n"},
            {"NegativeWraps", "xn(3) lzzz(-2147483649) d(1)", "1:12 NumberWraps",
             "1:12: warning: -2147483649 is outside the 32-bit range: it wraps to 2147483647; "
             "write a number from -2147483648 to 2147483647\n"},
            {"PenNeverDown", "x d(10) hz(90)", "1:1 NothingDrawn",
             "1:1: warning: the script draws nothing: the pen never goes down; put the pen down "
             "first, as in \"pen(1)\"\n"},
            {"Empty", "", "1:1 NothingDrawn",
             "1:1: warning: the script draws nothing: the pen never goes down; put the pen down "
             "first, as in \"pen(1)\"\n"},
            {"LinesOffThePicture", "xn(1) lzzz(90) d(500) d(10) d(10)", "1:23 LinesOutside",
             "1:23: warning: this line lies wholly outside the 792 x 766 picture, and 1 more line "
             "does; the turtle starts at (400, 400), heading up: shorten the moves or turn back "
             "sooner\n"},
            {"LinesOffThePictureCounted", "xn(1) hz(180) d(500) d(10) d(10) d(10)",
             "1:22 LinesOutside",
             "1:22: warning: this line lies wholly outside the 792 x 766 picture, and 2 more lines "
             "do; the turtle starts at (400, 400), heading up: shorten the moves or turn back "
             "sooner\n"},
            // Lines outside the picture are told at the first of them, before a later slip.
            {"LinesOutsideBeforeALaterSlip", "xn(3) d(1000) d(100) h(90)",
             "1:22 NumberCut; 1:15 LinesOutside",
             "1:15: warning: this line lies wholly outside the 792 x 766 picture; the turtle "
             "starts at (400, 400), heading up: shorten the moves or turn back sooner\n"
             "1:22: warning: \"h\" passes over \"(9\" and starts its number inside the digits: it "
             "reads 0; did you mean \"hz(90)\"?\n"},
            {"CommandCutByTheEnd", "xn(3) d(10) n", "1:13 NoNumber",
             "1:13: warning: \"n\" finds the end of the script where its number should start: the "
             "pen goes up; give it its number, as in \"pen(1)\"\n"},
            {"LineBreakInNumber", "xn(3) d(1\n0)", "1:10 DroppedInNumber",
             "1:10: warning: a line break inside a number is dropped: the number reads 10; write "
             "the number without it, as in \"10\"\n"},
            // Line breaks as Windows writes them, and columns of text that is not all ASCII.
            {"CrLf", "xn(3)\r\nd(10)\r\nd(1 0)\r\n", "3:4 DroppedInNumber",
             "3:4: warning: a space inside a number is dropped: the number reads 10; write the "
             "number without it, as in \"10\"\n"},
            {"Utf8",
             "xn(3)\n\xc5\xbe\xc3\xa9"
             "d(1\xc3\xa9"
             "0)",
             "2:6 DroppedInNumber",
             "2:6: warning: \"\xc3\xa9\" inside a number is dropped: the number reads 10; write "
             "the number without it, as in \"10\"\n"},
            {"NotUtf8",
             "xn(3)\n\xe9\xe9"
             "d(1\xff"
             "0)",
             "2:6 DroppedInNumber",
             "2:6: warning: byte 0xff inside a number is dropped: the number reads 10; write the "
             "number without it, as in \"10\"\n"},
            {"BrokenUtf8",
             "xn(3)\n\xe2\x82"
             "d(1 0)",
             "2:6 DroppedInNumber",
             "2:6: warning: a space inside a number is dropped: the number reads 10; write the "
             "number without it, as in \"10\"\n"},
            // The turtle is a wide character: two screen columns.
            {"FourByteUtf8", "xn(3)\n\xf0\x9f\x90\xa2 d(1,0)", "2:7 DroppedInNumber",
             "2:7: warning: \",\" inside a number is dropped: the number reads 10; numbers are "
             "whole: did you mean \"1\"?\n"},
            {"Tab", "xn(3)\n\td(1,0)", "2:12 DroppedInNumber",
             "2:12: warning: \",\" inside a number is dropped: the number reads 10; numbers are "
             "whole: did you mean \"1\"?\n"},
            // A byte 26 ends the script: what follows is not looked at.
            {"EndCode", "xn(3) d(10)\x1a N(3) d(1.5)", "", ""},
            // After a line drawn, so that a script of one slip warns of that slip alone.
            {"CapitalisedLeft", std::string(kDraws) + "Left(90)\n", "2:1 CapitalWord",
             "2:1: warning: \"Left\" has capitals, which the cleaning drops, so it does not turn "
             "left; did you mean \"left(90)\"?\n"},
            {"UpperCaseLeft", std::string(kDraws) + "LEFT(90)\n", "2:1 CapitalWord",
             "2:1: warning: \"LEFT\" has capitals, which the cleaning drops, so it does not turn "
             "left; did you mean \"left(90)\"?\n"},
            {"UpperCaseRight", std::string(kDraws) + "RIGHT(90)\n", "2:1 CapitalWord",
             "2:1: warning: \"RIGHT\" has capitals, which the cleaning drops, so it does not turn "
             "right; did you mean \"right(90)\"?\n"},
            {"CapitalisedColr", std::string(kDraws) + "Colr(0x0x255)\n",
             "2:1 CapitalWord [2:3 RunsInstead, 2:8 NumberEndsEarly]",
             "2:1: warning: \"Colr\" has capitals, which the cleaning drops, so it does not set "
             "the colour; did you mean \"colr(0x0x255)\"?\n"
             "2:3: note: \"l\" runs instead: it turns left by 0\n"
             "2:8: note: \"l\" reads 0: its number ends at \"x\", and \"255)\" after it is passed "
             "over\n"},
            {"UpperCaseColr", std::string(kDraws) + "COLR(0x0x255)\n", "2:1 CapitalWord",
             "2:1: warning: \"COLR\" has capitals, which the cleaning drops, so it does not set "
             "the colour; did you mean \"colr(0x0x255)\"?\n"},
            {"CapitalisedColrTurnsLeft", std::string(kDraws) + "Colr(0x180x230)\n",
             "2:1 CapitalWord [2:3 RunsInstead, 2:8 NumberEndsEarly]",
             "2:1: warning: \"Colr\" has capitals, which the cleaning drops, so it does not set "
             "the colour; did you mean \"colr(0x180x230)\"?\n"
             "2:3: note: \"l\" runs instead: it turns left by 180\n"
             "2:8: note: \"l\" reads 180: its number ends at \"x\", and \"230)\" after it is "
             "passed over\n"},
            {"HoDoesNotTurn", std::string(kDraws) + "ho(90)\n", "2:1 NoTurn",
             "2:1: warning: \"ho\" ends the command with no turn, and \"(90)\" after it is passed "
             "over; to turn right, did you mean \"hz(90)\"?\n"},
            {"Exponent", std::string(kDraws) + "forward(1e3)\n",
             "2:1 LearnerWord [2:7 RunsInstead, 2:9 NumberEndsEarly]",
             "2:1: warning: \"forward(1e3)\" is zelva's own command, but its number is not "
             "written as zelva reads it: whole, in parentheses; did you mean \"forward(1000)\"?\n"
             "2:7: note: \"d\" runs instead: it moves 1\n"
             "2:9: note: \"d\" reads 1: its number ends at \"e\", and \"3)\" after it is passed "
             "over\n"},
            {"ExponentInZelvasWay", std::string(kDraws) + "d(1e3)\n", "2:3 NumberEndsEarly",
             "2:3: warning: \"d\" reads 1: its number ends at \"e\", and \"3)\" after it is passed "
             "over; numbers are written out in digits: did you mean \"1000\"?\n"},
            {"MinusInsideTheDigits", std::string(kDraws) + "forward(10-0)\n", "2:9 MinusInside",
             "2:9: warning: \"10-0\" reads -100: a \"-\" anywhere in a number makes all of it "
             "negative; write the minus first, as in \"-100\", or leave it out, as in \"100\"\n"},
            {"PenLiftedBeforeItDraws", "pen(-2)\nforward(100) right(90) forward(100)\n",
             "1:3 PenLifted",
             "1:3: warning: \"n\" reads -2, which lifts the pen, and the script draws nothing; a "
             "width above 0 puts the pen down: did you mean \"2\"?\n"},
            {"ColourWithCommas", "pen(1)\ncolr(0,0,255)\nforward(100)\n",
             "2:7 DroppedInNumber [2:1 NoNumber, 2:1 NoNumber]",
             "2:7: warning: \",\" inside a number is dropped: the number reads 255; separate the "
             "colour's parts with one byte, as in \"colr(0x0x255)\"\n"
             "2:1: note: \"c\" finds \"f\" where its number should start: its green part is 0\n"
             "2:1: note: \"c\" finds \"o\" where its number should start: its red part is 0\n"},
            {"InTheOrderOfTheirPlaces", "pen(1) colr(0,0,255) forward(1.5) D(3)\n",
             "1:14 DroppedInNumber [1:8 NoNumber, 1:8 NoNumber]; 1:31 DroppedInNumber; 1:35 "
             "UpperCaseTrigger",
             "1:14: warning: \",\" inside a number is dropped: the number reads 255; separate the "
             "colour's parts with one byte, as in \"colr(0x0x255)\"\n"
             "1:8: note: \"c\" finds \"f\" where its number should start: its green part is 0\n"
             "1:8: note: \"c\" finds \"o\" where its number should start: its red part is 0\n"
             "1:31: warning: \".\" inside a number is dropped: the number reads 15; numbers are "
             "whole: did you mean \"1\"?\n"
             "1:35: warning: \"D\" is upper case, which the cleaning drops: no command runs here; "
             "did you mean \"d(3)\"?\n"},
            {"Utf8CharacterNamed",
             std::string(kDraws) + "forward(1\xc3\xa9"
                                   "0)\n",
             "2:10 DroppedInNumber",
             "2:10: warning: \"\xc3\xa9\" inside a number is dropped: the number reads 10; write "
             "the number without it, as in \"10\"\n"},
            // Careful scripts: no warning where the script does what it says. Comments in upper
            // case, and capitals the cleaning drops where the lower-case letters run the same.
            {"CarefulColourAndPen", "xn(3) czzzz0)0)255) d(100) hz(90) d(100)", "", ""},
            {"CarefulNumbersAtTheEnds", "xn(1) ho d(5) lzzz(2147483647) hz(-2147483648) d(5)", "",
             ""},
            {"CarefulTurnsAndColours", "xn(1) hz(90) lzzz(90) czzzz0)0)255) colr(0x0x255) d(5)", "",
             ""},
            {"CarefulTurnsAndColourAfterALine",
             std::string(kDraws) + "hz(90) lzzz(90) czzzz0)0)255) colr(0x0x255)\n", "", ""},
            {"CommentsInUpperCase",
             "A SQUARE: RED PEN, TWO PIXELS WIDE.\nTURN LEFT 90 DEGREES, THEN FORWARD 100\nxn(1) "
             "d(5)",
             "", ""},
            {"CommentsInUpperCaseBeforeALine",
             std::string("A SQUARE: RED PEN, TWO PIXELS WIDE. TURN LEFT AND GO FORWARD.\n") +
                 kDraws,
             "", ""},
            {"CapitalsThatChangeNothing", "xPen(2) Forward(100) Right(90) Forward(100)", "", ""},
            {"ReadmeRedSquare",
             "RED SQUARE\npen(2) colr(0x0x255)\nforward(200) right(90) forward(200) "
             "right(90)\nforward(200) right(90) forward(200) right(90)\n",
             "", ""},
        };
        // The examples are the scripts nobody should be warned of.
        for (const char* name : {"square", "star", "spiral"}) rows.push_back({name, example(name)});
        return rows;
    }();
    return corpus;
}

// Takes the list by value, so that sorting leaves the caller's vector as it was and kindsOf() can
// still show the original order.
std::string toldOf(std::vector<Warning> warnings) {
    // A stable sort keeps warnings that shownBefore() ranks equal in the order they came. For
    // LinesOutsideBeforeALaterSlip the list holds 1:22 before 1:15, and the printed text has 1:15
    // first.
    std::stable_sort(warnings.begin(), warnings.end(), shownBefore);
    std::string out;
    for (const Warning& warning : warnings) {
        // A warning is written through fullText(), a note below by its `text` alone; in the rows,
        // advice such as "did you mean" stands on warnings and not on notes.
        out += placeText(warning.place) + ": warning: " + fullText(warning) + "\n";
        // Notes stay under their warning and are not sorted, even when they point further back: in
        // ColorCommas the warning at 2:7 is followed by its notes at 2:1. One level of notes is
        // printed here, whereas placedKind() goes down through all levels.
        for (const Warning& note : warning.notes)
            out += placeText(note.place) + ": note: " + note.text + "\n";
    }
    return out;
}

// Keeps the order it is given, which makes that order part of what the rows state: UpperCase lists
// 1:3, 1:8 and then 1:1, though toldOf() prints 1:1 first. No warnings give an empty string.
std::string kindsOf(const std::vector<Warning>& warnings) {
    std::string out;
    for (const Warning& warning : warnings) {
        // The separator goes in front of a warning once something has been written, so none is
        // left at the end.
        if (!out.empty()) out += "; ";
        out += placedKind(warning);
    }
    return out;
}

}  // namespace zelva::test
