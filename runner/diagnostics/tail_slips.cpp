/*
 * Builds the two warnings that depend on what follows a finished command, each with its advice
 * and, where digits allow it, an edit. Both work on the stored tail: they measure its leading
 * digits, quote them with a closing ")" if one follows, and use tail.at to turn a position in the
 * tail into a place in the working copy. The tail must not be empty, since its first byte is read
 * unchecked.
 */
#include "runner/diagnostics/tail_slips.h"

#include <string>

#include "runner/diagnostics/slip_words.h"
#include "runner/diagnostics/warning_building.h"

namespace zelva {

namespace {

// The digits after the "o" of "ho", as the turn that was meant reads them.
void adviseTurnRight(std::uint64_t earlyAt, const CommandTail& tail, std::size_t digitsFrom,
                     std::size_t digitsTo, Warning& warning) {
    const std::string digits = tail.bytes.substr(digitsFrom, digitsTo - digitsFrom);
    warning.corrected = "hz(" + digits + ")";
    warning.advice = say(Say::TurnRightDidYouMean, {inQuotes(warning.corrected)});
    // With "ho(90)" the brackets are already there, so changing the "o" to "z" is enough. With
    // "ho90" the edit runs from the "o" to the last digit and writes "z(90)", adding them.
    if (tail.bytes[0] == '(') {
        warning.fixes.push_back(replacingBytes(PlaceRef::keptByte(earlyAt), 1, "z"));
    } else {
        warning.fixes.push_back(replacing(PlaceRef::keptByte(earlyAt),
                                          PlaceRef::keptByte(tail.at[digitsTo - 1]), true,
                                          "z(" + digits + ")"));
    }
}

// "1e3": the number written out as a power of ten, when it fits.
bool advisePowerOfTen(const NumberPart& last, const std::string& tailDigits, PlaceRef lastDigit,
                      Warning& warning) {
    std::int64_t value = 0;
    // A minus sign past the first byte rules the number out; a leading one is skipped here and its
    // sign comes back from last.value.
    bool fits = last.written.find('-', 1) == std::string::npos;
    for (const char c : last.written) {
        if (c != '-') value = value * 10 + (c - '0');
    }
    // Multiplying stops at the first product above the signed 32-bit range, so `value` cannot
    // overflow: "1e3" passes through 10 and 100 to 1000, while "3e9" fails at its last step.
    for (int i = std::stoi(tailDigits); i > 0 && fits; --i) {
        value *= 10;
        fits = value <= 0x7FFFFFFF;
    }
    if (!fits) return false;
    warning.corrected = std::to_string(last.value < 0 ? -value : value);
    warning.advice = say(Say::DigitsWrittenOut, {inQuotes(warning.corrected)});
    warning.fixes.push_back(
        replacing(PlaceRef::keptByte(last.start), lastDigit, true, warning.corrected));
    return true;
}

}  // namespace

void warnNoTurn(const CommandBeingRead& command, std::uint64_t earlyAt, const CommandTail& tail,
                std::vector<Warning>& out) {
    // The bytes passed over, up to the end of the number they hold.
    const std::string& bytes = tail.bytes;
    const std::size_t digitsFrom = bytes[0] == '(' ? 1 : 0;
    std::size_t digitsTo = digitsFrom;
    while (digitsTo < bytes.size() && isNumberByte(std::uint8_t(bytes[digitsTo]))) ++digitsTo;
    const std::size_t shownLength =
        digitsTo < bytes.size() && bytes[digitsTo] == ')' ? digitsTo + 1 : digitsTo;
    const std::string shown = bytes.substr(0, shownLength);
    // The reference points into `out`, so nothing may be added there while it is in use.
    Warning& warning = addWarning(out, WarningKind::NoTurn, PlaceRef::keptByte(command.triggerAt),
                                  say(Say::NoTurn, {inQuotes(shown)}), earlyAt);
    warning.trigger = command.trigger;
    warning.passed = shown;
    if (digitsTo > digitsFrom) {
        adviseTurnRight(earlyAt, tail, digitsFrom, digitsTo, warning);
    } else {
        warning.advice = say(Say::TurnRightWriteAnother);
    }
}

void warnNumberEndsEarly(const CommandBeingRead& command, const NumberPart& last, int part,
                         const CommandTail& tail, std::vector<Warning>& out) {
    const std::string& bytes = tail.bytes;
    std::size_t exponent = 0;
    while (exponent < bytes.size() && isDigit(std::uint8_t(bytes[exponent]))) ++exponent;
    const std::string passed = bytes.substr(
        0, exponent < bytes.size() && bytes[exponent] == ')' ? exponent + 1 : exponent);
    Warning& warning = describe(
        addWarning(out, WarningKind::NumberEndsEarly, PlaceRef::keptByte(last.start),
                   say(Say::NumberEndsEarly, {letter(command.trigger), std::to_string(last.value),
                                              byteText(last.end), inQuotes(passed)}),
                   last.endAt),
        command.trigger, part, last.value);
    warning.byte = last.end;
    warning.passed = passed;
    const std::string tailDigits = bytes.substr(0, exponent);
    const PlaceRef lastDigit = PlaceRef::keptByte(tail.at[exponent - 1]);
    // At most two exponent digits keep std::stoi in range, and at most ten bytes keep the number
    // small enough to multiply in 64 bits.
    if (last.end == 'e' && exponent <= 2 && last.length <= 10 &&
        advisePowerOfTen(last, tailDigits, lastDigit, warning)) {
        return;
    }
    // Otherwise the letter is taken as a stray: "12a5" becomes "125" by deleting the one byte at
    // endAt.
    warning.corrected = last.written + tailDigits;
    warning.advice = say(Say::DigitsAlone, {inQuotes(warning.corrected)});
    warning.fixes.push_back(replacingBytes(PlaceRef::keptByte(last.endAt), 1, ""));
}

}  // namespace zelva
