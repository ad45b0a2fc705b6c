/*
 * Turns bytes, commands and counts into the short texts that fill in a warning. Wording comes from
 * say() and quotes from inQuotes(), while writtenOut() returns script text as it stands. The
 * functions keep no state, so they can be called in any order. In the switches over commands,
 * Command::None leaves by break and gets the general answer after the switch.
 */
#include "runner/diagnostics/slip_words.h"

#include <cstdio>
#include <string_view>

#include "runner/files/byte_source.h"
#include "runner/places/utf8.h"

namespace zelva {

std::string byteText(std::uint8_t byte, const std::string& following) {
    // These bytes are named first: a space or a tab would otherwise fall through to the hex value
    // at the end.
    switch (byte) {
        case ' ': return say(Say::ASpace);
        case '\n': return say(Say::ALineBreak);
        case '\r': return say(Say::ACarriageReturn);
        case '\t': return say(Say::ATab);
        case kEndCode: return say(Say::TheEnd);
        default: break;
    }
    // A character of more than one byte, as itself (what prints it quotes the controls among
    // them); ASCII is named below.
    if (const std::size_t length = utf8Length(following); length > 1) {
        return inQuotes(std::string_view(following).substr(0, length));
    }
    if (byte > ' ' && byte < 127) return inQuotes(std::string(1, char(byte)));
    char hex[3];
    // Two hex digits and the closing null fill the three chars exactly: byte 7 gives "07".
    std::snprintf(hex, sizeof hex, "%02x", byte);
    return say(Say::ByteValue, {hex});
}

std::string letter(std::uint8_t byte) { return inQuotes(std::string(1, char(byte))); }

std::string colorPartName(int part) {
    static constexpr Say kNames[] = {Say::Blue, Say::Green, Say::Red};
    // `part` indexes the table unchecked, so it must be 0, 1 or 2.
    return say(kNames[part]);
}

std::string zeroEffect(Command command, int part) {
    switch (command) {
        case Command::Move: return say(Say::MovesBy, {"0"});
        case Command::TurnRight: return say(Say::TurnsRightBy, {"0"});
        case Command::TurnLeft: return say(Say::TurnsLeftBy, {"0"});
        case Command::SetPen: return say(Say::PenGoesUp);
        case Command::SetColor: return say(Say::PartIsZero, {colorPartName(part)});
        case Command::None: break;
    }
    return say(Say::ReadsZero);
}

std::string commandVerb(Command command) {
    switch (command) {
        case Command::Move: return say(Say::VerbMove);
        case Command::TurnRight: return say(Say::VerbTurnRight);
        case Command::TurnLeft: return say(Say::VerbTurnLeft);
        case Command::SetPen: return say(Say::VerbSetPen);
        case Command::SetColor: return say(Say::VerbSetColour);
        case Command::None: break;
    }
    return say(Say::VerbRun);
}

const char* writtenOut(Command command) {
    switch (command) {
        case Command::Move: return "forward(1)";
        case Command::TurnRight: return "right(1)";
        case Command::TurnLeft: return "left(1)";
        case Command::SetPen: return "pen(1)";
        case Command::SetColor: return "colr(0x0x255)";
        case Command::None: break;
    }
    return "";
}

std::string plural(std::uint64_t count, Say one, Say many) {
    // Only 1 takes the singular; 0 is worded with `many`, like 2 and above.
    return std::to_string(count) + " " + say(count == 1 ? one : many);
}

}  // namespace zelva
