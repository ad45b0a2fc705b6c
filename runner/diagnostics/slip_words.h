// The pieces of text a slip's warning is filled in with (warning_words.h words the warning
// itself): a byte as a warning names it, a letter in quotes, what a command does. Each piece
// keeps the script's bytes as they are; whatever prints them quotes them. Nothing here throws
// but std::bad_alloc.
#pragma once

#include <cstdint>
#include <string>

#include "runner/diagnostics/warning_words.h"
#include "runner/language/command_rules.h"

namespace zelva {

// A byte as a warning names it ("a space", "\"x\"", "the byte 0x07"); `following`, when given,
// are the bytes from it on, so that a byte that begins a UTF-8 character is named as that
// character.
std::string byteText(std::uint8_t byte, const std::string& following = {});
// A letter of the script in quotes.
std::string letter(std::uint8_t byte);
// A lower-case letter in upper case.
inline char upperCase(std::uint8_t letter) { return char(letter - 32); }
// The name of a colour command's number `part`: blue, green, red.
std::string colorPartName(int part);
// What a command does with 0 for its number `part`.
std::string zeroEffect(Command command, int part);
// What a command does, in words that follow "so it does not".
std::string commandVerb(Command command);
// A command as a script writes it, with its number ("forward(1)").
const char* writtenOut(Command command);
// "1 byte", "3 bytes".
std::string plural(std::uint64_t count, Say one, Say many);

}  // namespace zelva
