// Number slips: the warnings about one number a command read, one finder a kind. The number
// may start where no digit stands (NoNumber) or inside a run of digits (NumberCut), hold a byte
// the cleaning dropped (DroppedInNumber), end at a trigger letter (TriggerEndsNumber), have a
// "-" after a digit (MinusInside) or lie outside what it counts (ColorWraps, NumberWraps).
// Each warning says what to write instead and, where an edit of the script does it, carries it.
// Nothing here throws but std::bad_alloc.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runner/cleaning/script_notes.h"
#include "runner/diagnostics/warnings.h"
#include "runner/language/command_reader.h"
#include "runner/language/command_rules.h"

namespace zelva {

// The command being read, as far as the warnings about its parts need it.
struct CommandBeingRead {
    std::uint8_t trigger = 0;
    Command command = Command::None;
    std::uint64_t triggerAt = 0;  // in the working copy
    std::string_view skipped;     // the bytes it passed over so far
    // Whether its trigger, written in upper case, would warn as one that begins a command
    // ("D("): a fix-it that wrote it so would only trade one warning for another, and the next
    // fix-it would write it back.
    bool upperCaseWouldWarn() const { return !skipped.empty() && skipped[0] == '('; }
};

// Whether `number`, read by a command of kind `command`, lies outside what it counts: 0..255
// for a colour part, the signed 32-bit range for any other.
inline bool numberWraps(Command command, const NumberRead& number) {
    return command == Command::SetColor
               ? number.magnitude > 255 || (number.negative && number.magnitude != 0)
               : number.magnitude > (number.negative ? 0x80000000u : 0x7FFFFFFFu);
}

// A decimal point in a number that ended at an exponent ("2.5e2", DroppedInNumber with a
// NumberEndsEarly among its notes): the advice and the edit give the whole number the writer
// meant ("250") rather than the digits before the point.
void adviseWholeWithExponent(Warning& slip);

// Adds the warnings about `number`, read by `command`, to `out` in the order the reading meets
// them. `seams`: the notes of the seams among its bytes, in order; `wraps`: numberWraps().
void warnAboutNumber(const CommandBeingRead& command, const NumberRead& number, bool wraps,
                     const std::vector<const ScriptNote*>& seams, std::vector<Warning>& out);

}  // namespace zelva
