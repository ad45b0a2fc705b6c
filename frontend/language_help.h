// The few lines on the script language that both programs' --help end with, the same in both:
// the command line is where many look first, and the commands fit on a screen. The whole
// language, its numbers and its slips are in the manual page zelva(5).
#pragma once

namespace zelva {

inline constexpr char kLanguageHelp[] =
    "The script language (see zelva(5)):\n"
    "  A run keeps the script's a-z, 0-9, \"(\", \")\" and \"-\" and drops the rest:\n"
    "  upper case, spaces, line breaks, punctuation. UPPER CASE comments vanish.\n"
    "  Five letters are commands, the rest is passed over:\n"
    "    d  forward(100)   move forward, drawing when the pen is down\n"
    "    h  right(90)      turn right, in degrees\n"
    "    l  left(90)       turn left, in degrees\n"
    "    n  pen(2)         pen down this wide; 0 or less lifts it\n"
    "    c  colr(0x0x255)  pen colour: blue, green, red, 0-255 each (this is red)\n"
    "  The turtle starts at (400, 400), heading up, with the pen up.\n";

}  // namespace zelva
