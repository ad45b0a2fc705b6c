/*
 * Keeps one constant table of English templates, indexed by the numeric value of Say, and turns
 * its entries into finished messages. say() copies an entry while putting the caller's parts where
 * the numbered markers stand; sayTemplate() hands out the same entry with its markers left in, so
 * both draw on the same wording. inQuotes() doesn't touch the table: its result is typically
 * passed to say() as a part, the way word_slips.cpp builds its "did you mean" advice. Nothing here
 * changes after compilation, so the functions can be called in any order.
 */
#include "runner/diagnostics/warning_words.h"

#include <array>
#include <cstddef>

// The translators' mark, for lupdate; without Qt the mark is the text itself, as it is with Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace zelva {

namespace {

// In the order of Say. Those the window words anew in the user's language (english_rewording.h)
// are marked for the translators, as the kinds' words are (warning_kinds.h).
constexpr std::array kWords{
    "%1 is the first byte of the working copy, which never runs",
    "%1 is passed over by %2 before its number, and does not run",
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 passes over %2 and finds %3 where its number should start: %4"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 finds %2 where its number should start: %3"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 passes over %2 and starts its number inside the digits: it reads %3"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 inside a number is dropped: the number reads %2"),
    "%1 ends the number of %2 and does not run",
    "%1 reads %2: a \"-\" anywhere in a number makes all of it negative",
    "the %1 part %2 is outside 0..255: it counts as %3",
    "%1 is outside the 32-bit range: it wraps to %2",
    "\"ho\" ends the command with no turn, and %1 after it is passed over",
    "%1 reads %2: its number ends at %3, and %4 after it is passed over",
    "%1 is upper case, which the cleaning drops: no command runs here",
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 has capitals, which the cleaning drops, so it does not %2"),
    "\"n\" reads %1, which lifts the pen, and the script draws nothing",
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the script draws nothing: the pen never goes down"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "the script draws nothing: no move with the pen down"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "this line lies wholly outside the %1 x %2 picture"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "this line lies wholly outside the %1 x %2 picture, and 1 more line does"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "this line lies wholly outside the %1 x %2 picture, and %3 more lines do"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 runs instead: %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "put a byte that is no command before it, as in \"x\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "if %1 is not meant as a command, write it as %2, which the cleaning drops"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "separate the colour's parts with one byte, as in %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 passes over %2 before its number: did you mean %3?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "give it its number, as in %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "write comments in upper case, which the cleaning drops; if %1 is not meant "
                      "as a command, write it as %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "numbers are whole: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "write the number without it, as in %1"),
    "end the number before it, as in %1",
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "write the minus first, as in %1, or leave it out, as in %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a part goes from 0 to 255: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "write a number from -2147483648 to 2147483647"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "to turn right, did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "to turn right, write a byte other than \"o\" after \"h\", as in \"hz(90)\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "numbers are written out in digits: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a number is digits alone: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "a width above 0 puts the pen down: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "move after a pen above 0, as in \"pen(1) forward(100)\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "put the pen down first, as in \"pen(1)\""),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "the turtle starts at (400, 400), heading up: shorten the moves or turn back sooner"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it moves %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it turns right by %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it turns left by %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the pen goes up"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the pen goes down, %1 wide"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "its %1 part is 0"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it reads 0"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it ends at \"o\" and does not turn"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the colour becomes blue %1, green %2, red %3"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it runs"),
    "move",
    "turn right",
    "turn left",
    "set the pen",
    "set the colour",
    "run",
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a space"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a line break"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a carriage return"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a tab"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the end of the script"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "byte 0x%1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "blue"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "green"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "red"),
    "byte",
    "bytes",
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 %2 in %3; zelva has no such command"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 %2 in %3; zelva has no such command, and it does nothing here"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 is zelva's own command, but its number is not written as zelva reads it: "
                      "whole, in parentheses"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva moves back by a negative distance: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "say which way: %1 or %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva turns only by an angle from where it heads: %1 or %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the pen's number is its width: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva's pen sets the width and puts the pen down: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva reads a colour's parts as blue, green, red, one byte apart, and these "
                      "look like red, green, blue: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva writes a colour as \"colr\": did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "write a colour as \"colr(0x0x255)\": blue, green and red, 0..255 each, one "
                      "byte apart (that one is red)"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "zelva has no loops: write the commands out, or make the script with a program"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "zelva cannot go to a place: turn and move the turtle back to where it started"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "a script cannot clear the picture: the window's \"Clear picture\" (Ctrl+L) does"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "zelva cannot go to a point: get there with turns and moves, the pen up with \"pen(0)\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva has no circle: draw one of short moves and turns, as \"forward(10) "
                      "right(10)\" 36 times"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "a script has no speed: the window's \"Run slowly\" shows the drawing step by step"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "moves forward"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "moves back"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns right"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns left"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns to a heading"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "lifts the pen"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "puts the pen down"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "sets the pen's width"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "sets the pen's colour"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "repeats commands"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "goes back to the start"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "clears the screen"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "moves to a point"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "draws a circle"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "sets the turtle's speed"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "Logo"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "Python's turtle"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "KTurtle"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "other turtle tools"),
};
// The array takes its size from the entries written above, so a forgotten entry, or a missing
// comma that joins two literals, breaks the build here instead of shifting the later messages by
// one. Only the count is compared: two entries swapped, or a new one put at a different position
// from its Say, still compile and give the wrong words. The count is tied to FromOthers as the
// last enumerator, so a Say added after it has to take its place in this check.
static_assert(kWords.size() == std::size_t(Say::FromOthers) + 1,
              "the words of every Say, in order");

}  // namespace

// The pointer is to a string literal: it ends in a null, stays valid for the whole run and isn't
// the caller's to free. `what` is used as an index with no range check, so it has to be one of the
// declared enumerators. For DidYouMean the result is the text "did you mean %1?", marker included.
const char* sayTemplate(Say what) { return kWords[std::size_t(what)]; }

// Works in a single pass from left to right, appending either a byte of the template or a whole
// part. For example, NumberWraps with the parts "4294967297" and "1" gives "4294967297 is outside
// the 32-bit range: it wraps to 1". The parts are views that are read only during the call, so
// temporaries such as the result of inQuotes() can be passed directly; the returned string owns
// its own copy of everything.
std::string say(Say what, std::initializer_list<std::string_view> parts) {
    const std::string_view words = kWords[std::size_t(what)];
    std::string out;
    // The 32 extra bytes are only a guess at what the parts add, to spare most reallocations;
    // longer parts simply make the string grow.
    out.reserve(words.size() + 32);
    // Only the template is scanned, never the text put in. A part taken from a script that itself
    // contains "%2" therefore comes out unchanged and isn't taken for a marker.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        // The length test comes before the look at the next byte, since indexing a string_view
        // isn't checked and a "%" could be the last byte. Requiring '1' or more keeps the
        // subtraction below from going negative and turning into a huge index. A marker is one
        // digit long, so "%10" would mean part 1 followed by a "0".
        if (c == '%' && i + 1 < words.size() && words[i + 1] >= '1' && words[i + 1] <= '9') {
            const auto index = std::size_t(words[i + 1] - '1');
            // A marker with no matching part leaves nothing in its place and raises no error:
            // DidYouMean with no parts gives "did you mean ?". Parts that no marker names are
            // ignored just as quietly, so the number and order of parts must be matched to the
            // template by the caller.
            if (index < parts.size()) out += *(parts.begin() + index);
            // Steps over the digit, and the loop's own increment then moves past the marker;
            // without this the digit would be printed after the part.
            ++i;
            continue;
        }
        // A "%" that isn't followed by 1 to 9 lands here too and is kept as an ordinary character.
        out += c;
    }
    return out;
}

// Adds the two quotes and nothing else: a quote or control byte inside `text` is neither escaped
// nor removed, and an empty `text` gives just the pair of quotes.
std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

}  // namespace zelva
