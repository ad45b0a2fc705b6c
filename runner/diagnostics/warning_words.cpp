#include "runner/diagnostics/warning_words.h"

#include <array>
#include <cstddef>

namespace zelva {

namespace {

// In the order of Say.
constexpr std::array kWords{
    "%1 is the first byte of the working copy, which never runs",
    "%1 is passed over by %2 before its number, and does not run",
    "%1 passes over %2 and finds %3 where its number should start: %4",
    "%1 finds %2 where its number should start: %3",
    "%1 passes over %2 and starts its number inside the digits: it reads %3",
    "%1 inside a number is dropped: the number reads %2",
    "%1 ends the number of %2 and does not run",
    "%1 reads %2: a \"-\" anywhere in a number makes all of it negative",
    "the %1 part %2 is outside 0..255: it counts as %3",
    "%1 is outside the 32-bit range: it wraps to %2",
    "\"ho\" ends the command with no turn, and %1 after it is passed over",
    "%1 reads %2: its number ends at %3, and %4 after it is passed over",
    "%1 is upper case, which the cleaning drops: no command runs here",
    "%1 has capitals, which the cleaning drops, so it does not %2",
    "\"n\" reads %1, which lifts the pen, and the script draws nothing",
    "the script draws nothing: the pen never goes down",
    "the script draws nothing: no move with the pen down",
    "this line lies wholly outside the %1 x %2 picture",
    "this line lies wholly outside the %1 x %2 picture, and 1 more line does",
    "this line lies wholly outside the %1 x %2 picture, and %3 more lines do",
    "%1 runs instead: %2",
    "did you mean %1?",
    "put a byte that is no command before it, as in \"x\"",
    "if %1 is not meant as a command, write it as %2, which the cleaning drops",
    "separate the colour's parts with one byte, as in %1",
    "%1 passes over %2 before its number: did you mean %3?",
    "give it its number, as in %1",
    "write comments in upper case, which the cleaning drops; if %1 is not meant as a command, "
    "write it as %2",
    "numbers are whole: did you mean %1?",
    "write the number without it, as in %1",
    "end the number before it, as in %1",
    "write the minus first, as in %1, or leave it out, as in %2",
    "a part goes from 0 to 255: did you mean %1?",
    "write a number from -2147483648 to 2147483647",
    "to turn right, did you mean %1?",
    "to turn right, write a byte other than \"o\" after \"h\", as in \"hz(90)\"",
    "numbers are written out in digits: did you mean %1?",
    "a number is digits alone: did you mean %1?",
    "a width above 0 puts the pen down: did you mean %1?",
    "move after a pen above 0, as in \"pen(1) forward(100)\"",
    "put the pen down first, as in \"pen(1)\"",
    "the turtle starts at (400, 400), heading up: shorten the moves or turn back sooner",
    "it moves %1",
    "it turns right by %1",
    "it turns left by %1",
    "the pen goes up",
    "the pen goes down, %1 wide",
    "its %1 part is 0",
    "it reads 0",
    "it ends at \"o\" and does not turn",
    "the colour becomes blue %1, green %2, red %3",
    "it runs",
    "move",
    "turn right",
    "turn left",
    "set the pen",
    "set the colour",
    "run",
    "a space",
    "a line break",
    "a carriage return",
    "a tab",
    "the end of the script",
    "byte 0x%1",
    "blue",
    "green",
    "red",
    "byte",
    "bytes",
    "%1 %2 in %3; zelva has no such command",
    "%1 %2 in %3; zelva has no such command, and it does nothing here",
    "%1 is zelva's own command, but its number is not written as zelva reads it: whole, in "
    "parentheses",
    "zelva moves back by a negative distance: did you mean %1?",
    "say which way: %1 or %2",
    "zelva turns only by an angle from where it heads: %1 or %2",
    "the pen's number is its width: did you mean %1?",
    "zelva's pen sets the width and puts the pen down: did you mean %1?",
    "zelva reads a colour's parts as blue, green, red, one byte apart, and these look like red, "
    "green, blue: did you mean %1?",
    "zelva writes a colour as \"colr\": did you mean %1?",
    "write a colour as \"colr(0x0x255)\": blue, green and red, 0..255 each, one byte apart (that "
    "one is red)",
    "zelva has no loops: write the commands out, or make the script with a program",
    "zelva cannot go to a place: turn and move the turtle back to where it started",
    "a script cannot clear the picture: the window's \"Clear picture\" (Ctrl+L) does",
    "zelva cannot go to a point: get there with turns and moves, the pen up with \"pen(0)\"",
    "zelva has no circle: draw one of short moves and turns, as \"forward(10) right(10)\" 36 times",
    "a script has no speed: the window's \"Run slowly\" shows the drawing step by step",
    "moves forward",
    "moves back",
    "turns right",
    "turns left",
    "turns",
    "turns to a heading",
    "lifts the pen",
    "puts the pen down",
    "sets the pen's width",
    "sets the pen's colour",
    "repeats commands",
    "goes back to the start",
    "clears the screen",
    "moves to a point",
    "draws a circle",
    "sets the turtle's speed",
    "Logo",
    "Python's turtle",
    "KTurtle",
    "other turtle tools",
};
static_assert(kWords.size() == std::size_t(Say::FromOthers) + 1,
              "the words of every Say, in order");

}  // namespace

std::string say(Say what, std::initializer_list<std::string_view> parts) {
    const std::string_view words = kWords[std::size_t(what)];
    std::string out;
    out.reserve(words.size() + 32);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        if (c == '%' && i + 1 < words.size() && words[i + 1] >= '1' && words[i + 1] <= '9') {
            const auto index = std::size_t(words[i + 1] - '1');
            if (index < parts.size()) out += *(parts.begin() + index);
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

}  // namespace zelva
