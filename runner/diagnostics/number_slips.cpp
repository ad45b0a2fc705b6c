/*
 * Turns a number as a command read it into the warnings it earns, each with its text and advice
 * and, where one edit or several would mend the script, its fix-its. warnAboutNumber() is the way
 * in: it tests the number for one slip after another, so a single number may add several warnings
 * to `out`. The warn functions word the message, and the advise helpers fill in the corrected
 * form. adviseWholeWithExponent() comes later, on a warning already made, as it looks for a note
 * attached to it.
 */
#include "runner/diagnostics/number_slips.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runner/diagnostics/slip_words.h"
#include "runner/diagnostics/warning_building.h"
#include "runner/places/utf8.h"

namespace zelva {

namespace {

// The number as a warning shows it: its first bytes, then "..." when there were more.
std::string writtenNumber(const NumberRead& number) {
    // `length` may count more bytes than `written` holds, so it is bounded before the buffer is
    // read.
    return std::string(number.written.data(),
                       std::min<std::size_t>(number.length, NumberRead::kMostWritten)) +
           (number.length > NumberRead::kMostWritten ? "..." : "");
}

std::string triggerText(const CommandBeingRead& command) {
    return std::string(1, char(command.trigger));
}

// A colour's parts, when one of them is missing.
void adviseSeparateParts(Warning& warning) {
    // The correction is a fixed example rather than the writer's own number, so no fix-it goes
    // with it.
    warning.corrected = "colr(0x0x255)";
    warning.advice = say(Say::SeparateColourParts, {inQuotes(warning.corrected)});
}

// The number was passed over, its first digit or "-" `fillers` bytes after the trigger: as many
// bytes more before it as it was passed by.
void adviseNumberPassedOver(const CommandBeingRead& command, std::size_t fillers,
                            Warning& warning) {
    // `fillers` is an index into the bytes passed over, so it is below their count. If 4 bytes are
    // passed over and the number begins after 1 of them, 3 more are put in: the pass then ends
    // right before the first digit.
    const std::size_t missing = std::size_t(kCommandRules[command.trigger].skipped) - fillers;
    warning.corrected =
        triggerText(command) + std::string(missing, 'z') + std::string(command.skipped);
    std::erase(warning.corrected, char(kEndCode));  // read past the script's end
    warning.advice = say(Say::DidYouMean, {inQuotes(warning.corrected)});
    warning.fixes.push_back(
        inserting(PlaceRef::keptByte(command.triggerAt + 1), std::string(missing, 'z')));
}

// One byte too many before the number: the "(" it starts at.
void adviseOneByteTooMany(const CommandBeingRead& command, const NumberRead& number,
                          Warning& warning) {
    const std::string_view skipped = command.skipped;
    // The last byte passed over gives way to the "(": with "ab" passed over and "(" found where
    // the number should start, the correction passes over "a(" instead.
    warning.corrected =
        triggerText(command) + std::string(skipped.substr(0, skipped.size() - 1)) + "(";
    warning.advice = say(Say::PassesOverBytes,
                         {letter(command.trigger),
                          plural(kCommandRules[command.trigger].skipped, Say::Byte, Say::Bytes),
                          inQuotes(warning.corrected)});
    // Deleting the byte before the "(" moves it up by one, so the digits behind it stand where the
    // number is looked for.
    warning.fixes.push_back(replacingBytes(PlaceRef::keptByte(number.start - 1), 1, ""));
}

// The number is missing at ")" or at the end. Past the script's end there are no bytes to show:
// the command as it is written.
void adviseGiveItItsNumber(const CommandBeingRead& command, Warning& warning) {
    // A byte 26 among the bytes passed over means that the script ended within them. The 1 shown
    // otherwise is an example, as the number meant is unknown; hence no fix-it.
    const bool cut = command.skipped.find(char(kEndCode)) != std::string_view::npos;
    warning.advice =
        say(Say::GiveItItsNumber,
            {inQuotes(cut ? writtenOut(command.command)
                          : triggerText(command) + std::string(command.skipped) + "1)")});
}

// The letter was likely meant as a word of a comment.
void adviseCommentInUpperCase(const CommandBeingRead& command, Warning& warning) {
    warning.corrected = std::string(1, upperCase(command.trigger));
    warning.advice =
        say(Say::CommentsInUpperCase, {letter(command.trigger), inQuotes(warning.corrected)});
    // The advice is given in either case, but the edit is held back where the upper-case letter
    // would itself bring a warning.
    if (!command.upperCaseWouldWarn()) {
        warning.fixes.push_back(
            replacingBytes(PlaceRef::keptByte(command.triggerAt), 1, warning.corrected));
    }
}

// Warns of a number whose first byte is neither a digit nor "-". The warning stands at the
// trigger, and the text names the bytes passed over if there were some.
void warnNoNumber(const CommandBeingRead& command, const NumberRead& number,
                  std::vector<Warning>& out) {
    // Bytes are passed over between the trigger and the first part, so a later part of a colour
    // has none to show.
    const int part = number.part;
    // The bytes passed over as the script has them: none past its end.
    std::string passed = part == 0 ? std::string(command.skipped) : std::string();
    std::erase(passed, char(kEndCode));
    const std::uint8_t trigger = command.trigger;
    std::string text =
        passed.empty()
            ? say(Say::NoNumber,
                  {letter(trigger), byteText(number.first), zeroEffect(command.command, part)})
            : say(Say::NoNumberPassing, {letter(trigger), inQuotes(passed), byteText(number.first),
                                         zeroEffect(command.command, part)});
    // The reference points into `out`, so nothing more may be added there until the advice below
    // is filled in.
    Warning& warning = addWarning(out, WarningKind::NoNumber, PlaceRef::keptByte(command.triggerAt),
                                  std::move(text), number.start);
    warning.byte = number.first;
    warning.passed = passed;
    describe(warning, trigger, part, 0);
    const std::string_view skipped = command.skipped;
    const auto firstNumberByte =
        std::find_if(skipped.begin(), skipped.end(), [](char c) { return isNumberByte(c); });
    // The first case that fits gives the advice, and the order matters: a number passed over as a
    // whole also leaves a ")" or the script's end where the number was looked for, so the bytes
    // passed over are searched before those two are considered.
    if (part > 0) {
        adviseSeparateParts(warning);
    } else if (firstNumberByte != skipped.end()) {
        adviseNumberPassedOver(command, std::size_t(firstNumberByte - skipped.begin()), warning);
    } else if (number.first == '(' && part == 0) {
        adviseOneByteTooMany(command, number, warning);
    } else if (number.first == kEndCode || number.first == ')') {
        adviseGiveItItsNumber(command, warning);
    } else {
        adviseCommentInUpperCase(command, warning);
    }
}

// The bytes passed over end with digits of the number: as many bytes more before it.
void warnNumberCut(const CommandBeingRead& command, const NumberRead& number,
                   const std::string& written, std::vector<Warning>& out) {
    const int part = number.part;
    const std::string_view skipped = command.skipped;
    // For a later part of a colour, the one byte before it was taken as what parts it from the
    // part before; here that byte belonged to a number.
    const std::string passed =
        part == 0 ? std::string(skipped) : std::string(1, char(number.before));
    Warning& warning = describe(
        addWarning(out, WarningKind::NumberCut, PlaceRef::keptByte(command.triggerAt),
                   say(Say::NumberCut,
                       {letter(command.trigger), inQuotes(passed), std::to_string(number.value)}),
                   number.start),
        command.trigger, part, number.value);
    warning.passed = passed;
    if (part > 0) {
        warning.advice = say(Say::SeparateColourParts, {inQuotes("colr(0x0x255)")});
        return;
    }
    // Counts the number bytes at the end of those passed over. With "a12" passed over and "3"
    // read, `cut` is 2, and two fillers after the trigger give "((a12" and "3": the pass now takes
    // "((a", and the number is 123. If a "(" is there already, as in "(12", the filler is "z",
    // which gives "zz(12".
    std::size_t cut = 0;
    while (cut < skipped.size() && isNumberByte(skipped[skipped.size() - 1 - cut])) ++cut;
    const char filler = skipped.find('(') == std::string_view::npos ? '(' : 'z';
    const std::string fillers(cut, filler);
    warning.corrected = triggerText(command) + fillers + std::string(skipped) + written;
    // The ")" is in the script already, so the correction shows it while the fix-it inserts the
    // fillers alone.
    if (number.end == ')') warning.corrected += ')';
    warning.advice = say(Say::DidYouMean, {inQuotes(warning.corrected)});
    warning.fixes.push_back(inserting(PlaceRef::keptByte(command.triggerAt + 1), fillers));
}

// The number's digits as the seams among them part them.
std::vector<std::string> digitsBetweenSeams(const NumberRead& number,
                                            const std::vector<const ScriptNote*>& seams) {
    // There is at least one piece from the outset, so callers may read the first without a check.
    std::vector<std::string> pieces(1);
    std::size_t seam = 0;
    for (std::size_t i = 0; i < number.length && i < NumberRead::kMostWritten; ++i) {
        // A seam stands before the kept byte it names. For a number that starts at kept byte 10
        // and reads "25", a seam at 11 gives "2" and "5"; one at 10 gives an empty piece first.
        // Two seams at the same byte leave an empty piece between them.
        while (seam < seams.size() && seams[seam]->keptAfter == number.start + i) {
            pieces.emplace_back();
            ++seam;
        }
        pieces.back() += number.written[i];
    }
    return pieces;
}

// Where the script's bytes from a seam's first dropped byte up to its end are.
PlaceRef seamStart(const ScriptNote& seam) { return PlaceRef::byteAt(seam.offset, seam.keptAfter); }
// Both ends name the same kept byte, as a seam is made of dropped bytes; the offset in the script
// is what tells them apart.
PlaceRef seamEnd(const ScriptNote& seam) {
    return PlaceRef::byteAt(seam.offset + seam.dropped, seam.keptAfter);
}

// A colour's parts written as one number: each seam becomes the byte that parts them.
void adviseColourPartsApart(const CommandBeingRead& command, const NumberRead& number,
                            const std::vector<std::string>& pieces,
                            const std::vector<const ScriptNote*>& seams, Warning& warning) {
    // Pieces "255", "0" and "0" become "255x0x0".
    std::string parts = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) parts += "x" + pieces[i];
    warning.corrected = triggerText(command) + std::string(command.skipped) + parts +
                        (number.end == ')' ? ")" : "");
    // The writer's own colour is shown when the seams split the first part into exactly three, a
    // whole colour. With another count it would still be no full colour, so the fixed example
    // stands in the advice.
    warning.advice = say(
        Say::SeparateColourParts,
        {inQuotes(number.part == 0 && pieces.size() == 3 ? warning.corrected : "colr(0x0x255)")});
    for (const ScriptNote* each : seams) {
        warning.fixes.push_back(replacing(seamStart(*each), seamEnd(*each), false, "x"));
    }
}

// A decimal point: the whole number before it.
void adviseWholeNumber(const NumberRead& number, const std::vector<std::string>& pieces,
                       const ScriptNote& first, Warning& warning) {
    // For "2.5" the pieces are "2" and "5", and "2" is kept.
    warning.corrected = pieces[0];
    if (warning.corrected.empty() || warning.corrected == "-") warning.corrected += "0";
    warning.advice = say(Say::NumbersAreWhole, {inQuotes(warning.corrected)});
    // One edit runs from the point up to the byte that ends the number, and takes later seams with
    // it. A number that runs into the script's end has no kept byte there to stop at, so it gets
    // the advice alone.
    if (number.end != kEndCode) {
        warning.fixes.push_back(
            replacing(seamStart(first), PlaceRef::keptByte(number.endAt), false, ""));
    }
}

// Any other byte among the digits: the number without the seams.
void adviseWithoutSeams(const std::vector<std::string>& pieces,
                        const std::vector<const ScriptNote*>& seams, Warning& warning) {
    // The pieces "1" and "000" give "1000", the digits as they were read, so the edits tidy the
    // script without changing the number. Past kMostWritten bytes the text shown is cut short, but
    // the edits are not, as they touch the seams alone.
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    warning.corrected = joined;
    warning.advice = say(Say::WriteWithoutIt, {inQuotes(joined)});
    for (const ScriptNote* each : seams) {
        warning.fixes.push_back(replacing(seamStart(*each), seamEnd(*each), false, ""));
    }
}

// The seams in the number: the first warns, and all are mended by the same advice.
void warnDroppedInNumber(const CommandBeingRead& command, const NumberRead& number,
                         const std::vector<const ScriptNote*>& seams, std::vector<Warning>& out) {
    // The caller makes sure that there is at least one seam.
    const ScriptNote& first = *seams.front();
    const std::string dropped(first.text.data(), first.textLength);
    const std::string shown = byteText(first.byte, dropped);
    Warning& warning = addWarning(out, WarningKind::DroppedInNumber, seamStart(first),
                                  say(Say::DroppedInNumber, {shown, std::to_string(number.value)}),
                                  first.keptAfter);
    describe(warning, command.trigger, number.part, number.value);
    warning.byte = first.byte;
    // A character of several bytes is kept whole in `written`; for one of a single byte, `byte` is
    // enough and `written` stays empty.
    const std::size_t characterLength = utf8Length(dropped);
    warning.written = characterLength > 1 ? dropped.substr(0, characterLength) : std::string();
    const std::vector<std::string> pieces = digitsBetweenSeams(number, seams);
    // Colours come first, since a "," between their parts is no decimal point: taken as one, it
    // would cut "255,0,0" down to 255.
    if (command.command == Command::SetColor) {
        adviseColourPartsApart(command, number, pieces, seams, warning);
    } else if (first.byte == '.' || first.byte == ',') {
        adviseWholeNumber(number, pieces, first, warning);
    } else {
        adviseWithoutSeams(pieces, seams, warning);
    }
}

// Warns where a number was ended by a letter that is itself a trigger. The warning stands at that
// letter, not at the command whose number it ended.
void warnTriggerEndsNumber(const CommandBeingRead& command, const NumberRead& number,
                           const std::string& written, std::vector<Warning>& out) {
    Warning& warning = addWarning(
        out, WarningKind::TriggerEndsNumber, PlaceRef::keptByte(number.endAt),
        say(Say::TriggerEndsNumber, {letter(number.end), letter(command.trigger)}), number.endAt);
    // The roles are turned round here: the letter that ended the number is the one described, and
    // `byte` holds the trigger of the command that was reading.
    describe(warning, number.end, number.part, number.value);
    warning.byte = command.trigger;
    warning.corrected = written + ")" + char(number.end);
    warning.advice = say(Say::EndTheNumberBefore, {inQuotes(warning.corrected)});
    // With a ")" before it, the letter is no longer what ends the number: "90" followed by the
    // letter becomes "90)" and the letter.
    warning.fixes.push_back(inserting(PlaceRef::keptByte(number.endAt), ")"));
}

// Warns of a "-" that came after a digit, and shows the value the number got all the same.
void warnMinusInside(const CommandBeingRead& command, const NumberRead& number,
                     const std::string& written, std::vector<Warning>& out) {
    // Each "-" is left out, so "1-2" gives the digits "12". The advice then offers both "-12" and
    // "12", and no fix-it chooses between them.
    std::string digits;
    for (std::size_t i = 0; i < number.length && i < NumberRead::kMostWritten; ++i) {
        if (number.written[i] != '-') digits += number.written[i];
    }
    Warning& warning = describe(
        addWarning(out, WarningKind::MinusInside, PlaceRef::keptByte(number.start),
                   say(Say::MinusInside, {inQuotes(written), std::to_string(number.value)}),
                   number.endAt),
        command.trigger, number.part, number.value);
    warning.written = written;
    warning.corrected = "-" + digits;
    warning.advice = say(Say::MinusFirst, {inQuotes("-" + digits), inQuotes(digits)});
}

// A fix-it writes the nearest part in range, unless seams part the number's bytes.
void warnColorWraps(const CommandBeingRead& command, const NumberRead& number,
                    const std::string& written, bool seam, std::vector<Warning>& out) {
    const PlaceRef firstDigit = PlaceRef::keptByte(number.start);
    const PlaceRef lastDigit = PlaceRef::keptByte(number.endAt - 1);
    // The low 8 bits are what the part counts as: 256 gives 0, 300 gives 44 and -1 gives 255.
    const std::int32_t counted = number.value & 0xFF;
    Warning& warning = describe(addWarning(out, WarningKind::ColorWraps, firstDigit,
                                           say(Say::ColorWraps, {colorPartName(number.part),
                                                                 written, std::to_string(counted)}),
                                           number.endAt),
                                command.trigger, number.part, counted);
    warning.written = written;
    // The nearest value in range is not the one counted: 300 counts as 44 but is corrected to 255.
    // The sign comes from `negative`, as written, since the value may have wrapped.
    warning.corrected = number.negative ? "0" : "255";
    warning.advice = say(Say::PartFrom0To255, {inQuotes(warning.corrected)});
    // With seams, this edit would run over the dropped bytes that the fix-its of
    // warnDroppedInNumber() already replace.
    if (!seam) warning.fixes.push_back(replacing(firstDigit, lastDigit, true, warning.corrected));
}

// Shows the number as written beside the value it wrapped to. No number in range follows from it,
// so there is neither a correction nor a fix-it.
void warnNumberWraps(const CommandBeingRead& command, const NumberRead& number,
                     const std::string& written, std::vector<Warning>& out) {
    Warning& warning = describe(
        addWarning(out, WarningKind::NumberWraps, PlaceRef::keptByte(number.start),
                   say(Say::NumberWraps, {written, std::to_string(number.value)}), number.endAt),
        command.trigger, number.part, number.value);
    warning.written = written;
    warning.advice = say(Say::NumberInRange);
}

}  // namespace

// Adds the warnings of one number in a fixed order. `wraps` is the caller's finding, and `seams`
// holds the notes of the bytes dropped within the number, in order.
void warnAboutNumber(const CommandBeingRead& command, const NumberRead& number, bool wraps,
                     const std::vector<const ScriptNote*>& seams, std::vector<Warning>& out) {
    const std::string written = writtenNumber(number);
    // A missing number and a cut one exclude each other: without a number byte at the start,
    // nothing was cut off before it.
    if (!isNumberByte(number.first)) {
        warnNoNumber(command, number, out);
    } else if (isNumberByte(number.before)) {
        warnNumberCut(command, number, written, out);
    }
    if (!seams.empty()) warnDroppedInNumber(command, number, seams, out);
    if (isTrigger(number.end)) warnTriggerEndsNumber(command, number, written, out);
    if (number.minusAfterDigit) warnMinusInside(command, number, written, out);
    if (!wraps) return;
    if (command.command == Command::SetColor) {
        warnColorWraps(command, number, written, !seams.empty(), out);
    } else {
        warnNumberWraps(command, number, written, out);
    }
}

// Mends the advice for a number such as "2.5e2", first corrected to "2". The value read is 25, as
// the point was dropped, and the note of the "e" holds the "2" after it. One digit of 25 is
// fraction and the exponent is 2, so 25 is multiplied by ten once: 250. Wherever a step does not
// fit, the function returns early and the slip keeps its first advice.
void adviseWholeWithExponent(Warning& slip) {
    // Exactly one fix-it is needed, the one that cuts from the point to the number's end, since it
    // is rewritten below.
    if (slip.byte != '.' || slip.corrected.empty() || slip.fixes.size() != 1) return;
    const auto tail = std::find_if(slip.notes.begin(), slip.notes.end(), [](const Warning& note) {
        return note.kind == WarningKind::NumberEndsEarly && note.byte == 'e';
    });
    if (tail == slip.notes.end()) return;
    std::size_t exponentLength = 0;
    while (exponentLength < tail->passed.size() &&
           isDigit(std::uint8_t(tail->passed[exponentLength])))
        ++exponentLength;
    // No digit right after the "e", as with a "-" there, gives length 0. Two digits at most keep
    // std::stoi() and the loop below within bounds.
    if (exponentLength == 0 || exponentLength > 2) return;
    const int exponent = std::stoi(tail->passed.substr(0, exponentLength));
    // The digits read, those before the point first.
    const bool negative = slip.value < 0;
    const std::string digits = std::to_string(negative ? -slip.value : slip.value);
    const std::string before = negative ? slip.corrected.substr(1) : slip.corrected;
    // The value's digits must begin with those before the point, or the length of the fraction
    // cannot be told from them. "0.5e1" fails here: its value is 5, which does not begin with "0".
    if (!digits.starts_with(before)) return;
    const int fraction = int(digits.size() - before.size());
    long long whole = negative ? -slip.value : slip.value;
    for (int i = fraction; i < exponent; ++i) {
        whole *= 10;
        // Tested after each step, so `whole` stops just past the largest signed 32-bit number,
        // long before it could overflow.
        if (whole > 2147483647) return;
    }
    // A fraction longer than the exponent loses its last digits: "2.55e1" goes from 255 to 25.
    for (int i = exponent; i < fraction; ++i) whole /= 10;
    const std::string text = (negative ? "-" : "") + std::to_string(whole);
    // The edit begins at the point and leaves the digits before it in place, so the new number has
    // to start with them.
    if (!text.starts_with(slip.corrected)) return;
    FixIt& fix = slip.fixes.front();
    // For "2.5e2" the edit now writes "50" over ".5e2". Its end stood at the "e", not included,
    // and moves on to the last digit of the exponent, included. The old correction is still needed
    // to find the text, so it is replaced after this.
    fix.text = text.substr(slip.corrected.size());
    fix.to = PlaceRef::keptByte(fix.to.kept + exponentLength);
    fix.toIncluded = true;
    slip.corrected = text;
    slip.advice = say(Say::NumbersAreWhole, {inQuotes(text)});
}

}  // namespace zelva
