/*
 * Turns what the reading of a script reports into warnings, each with its text and mostly advice
 * and fixes. triggerRead() opens a command, skippedRead() and numberRead() look at its bytes, and
 * commandRead() closes it, or keeps it waiting while passedRead() collects the bytes after it and
 * tailEnded() judges them. completeCommand() then puts what follows from a slip under that slip
 * and sorts the result into ready_. Notes on the script's text come separately through notes_ and
 * are matched to the reading by kept-byte positions. The calls must follow the script's order, and
 * finish() comes last, adding the warnings about the drawing as a whole.
 */
#include "runner/warning_finder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "runner/utf8.h"
#include "runner/warning_words.h"

namespace zelva {

namespace {

// Pixels are counted from 0, so the last column is 791 and the last row 765; whollyOutside() takes
// 1 off each size for that reason.
constexpr std::int32_t kPictureWidth = 792;
constexpr std::int32_t kPictureHeight = 766;

// A byte as a warning names it; `following`, when given, are the bytes from it on, so that a
// byte that begins a UTF-8 character is named as that character.
std::string byteText(std::uint8_t c, const std::string& following = {}) {
    // Bytes that would be invisible or misleading between quotes have names of their own, and
    // kEndCode is told as the end, not as a value.
    switch (c) {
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
    // Printable ASCII, 33 to 126, is quoted as it stands. What is left, such as a control or a
    // byte that begins no well-formed character, is shown by its value: 7 becomes "07".
    if (c > ' ' && c < 127) return inQuotes(std::string(1, char(c)));
    // Two digits and the closing null: a byte needs no more than that in hex.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", c);
    return say(Say::ByteValue, {hex});
}

std::string letter(std::uint8_t c) { return inQuotes(std::string(1, char(c))); }
// Right for a lower-case ASCII letter alone: 'n' is 110 and gives 78, 'N'. The callers pass a
// trigger.
char upper(std::uint8_t c) { return char(c - 32); }

// The parts of a colour are numbered as the script writes them, blue first and red last. `part`
// indexes the table unchecked, so it must be 0, 1 or 2.
std::string colorPartName(int part) {
    static constexpr Say kNames[] = {Say::Blue, Say::Green, Say::Red};
    return say(kNames[part]);
}

// What a command does with 0 for its number `part`.
std::string zeroEffect(Command command, int part) {
    // 0 is not harmless for each command: a move or turn by 0 does nothing, but a pen of 0 is
    // lifted, and in a colour it clears just the one part.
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

// What a command does, in words that follow "so it does not".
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

// A command as a script writes it, with its number.
const char* writtenOut(Command command) {
    // The colour needs three numbers, and the "x" between them ends one so that the next can
    // begin: blue 0, green 0, red 255.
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

// Just a count of 1 takes the singular; 0 takes the plural form.
std::string plural(std::uint64_t count, Say one, Say many) {
    return std::to_string(count) + " " + say(count == 1 ? one : many);
}

// True when a line of pen `width` from (x1, y1) to (x2, y2) leaves no pixel on the picture:
// the segment misses the picture's rectangle grown by half the width and a pixel to spare.
bool whollyOutside(const DrawnLine& line, std::int32_t width) {
    // For a pen 4 wide the margin is 3, so the grown rectangle runs from -3 to 794 across and from
    // -3 to 768 down. The spare pixel errs towards saying that a line may be seen.
    const double margin = width / 2.0 + 1.0;
    const double left = -margin, top = -margin;
    const double right = kPictureWidth - 1 + margin, bottom = kPictureHeight - 1 + margin;
    const double x1 = line.fromX, y1 = line.fromY;
    // The difference is taken in double, so that points far apart cannot overflow an integer on
    // the way.
    const double dx = double(line.toX) - x1, dy = double(line.toY) - y1;
    // Liang-Barsky: the part of the segment, from t0 to t1, on the inner side of every edge.
    double t0 = 0.0, t1 = 1.0;
    // One entry for each edge, in the order left, right, top, bottom: q is how far the start lies
    // inside the edge (negative when outside), p how fast the segment moves out across it. From x
    // -10 to 10 with a left edge at -3, p is -20 and q is -7, so the segment comes inside at t =
    // 0.35.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so its start decides for the whole of it, and
        // there is no division by 0. A line of no length takes this way at all four edges and is
        // tested as a point.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return true;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment is coming inside, which can only raise t0; a positive one
        // means it is leaving, which can only lower t1.
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        // It leaves past one edge before it has come inside another, so no part of it is within
        // the rectangle.
        if (t0 > t1) return true;
    }
    return false;
}

// Fills the fields that most number warnings share and hands the same warning back, so that it can
// be wrapped around warn(). The reference is meant for use before the next warning is added.
Warning& describe(Warning& warning, std::uint8_t trigger, int part, std::int64_t value) {
    warning.trigger = trigger;
    warning.part = part;
    warning.value = value;
    return warning;
}

// `toIncluded` tells whether the byte at `to` is replaced as well: true where `to` is the last
// digit, false where it is the place just after the span.
FixIt replacing(PlaceRef from, PlaceRef to, bool toIncluded, std::string text) {
    FixIt fix;
    fix.from = from;
    fix.to = to;
    fix.toIncluded = toIncluded;
    fix.text = std::move(text);
    return fix;
}

// `length` ASCII bytes of one line from `from` on.
FixIt replacingBytes(PlaceRef from, std::uint32_t length, std::string text) {
    // Both ends are `from`, so the extent lies in `length` alone: a length of 0 inserts, and an
    // empty text deletes.
    FixIt fix = replacing(from, from, false, std::move(text));
    fix.length = length;
    return fix;
}

FixIt inserting(PlaceRef at, std::string text) { return replacingBytes(at, 0, std::move(text)); }

// The kinds of slip that shift what the rest of a command reads: what goes wrong after them
// in the same command goes wrong because of them.
bool shiftsTheReading(WarningKind kind) {
    // A number that wraps or has a minus inside is not among them: its value is off, but the bytes
    // after it are read from the same place as before.
    switch (kind) {
        case WarningKind::NoNumber:
        case WarningKind::NumberCut:
        case WarningKind::DroppedInNumber:
        case WarningKind::TriggerSkipped:
        case WarningKind::TriggerEndsNumber: return true;
        default: return false;
    }
}

}  // namespace

// Queues notes until the last one lies at `kept` or beyond, so that those before `kept` are known.
// It relies on the notes coming in order of keptAfter. With notes at 3, 7 and 12, fill(10) stops
// once 12 is queued.
void NoteQueue::fill(std::uint64_t kept) {
    if (!more_ || exhausted_) return;
    while (notes_.empty() || notes_.back().keptAfter < kept) {
        ScriptNote note;
        if (!more_(note)) {
            // Remembered, so that a source that has run dry is not asked again.
            exhausted_ = true;
            return;
        }
        notes_.push_back(note);
    }
}

// Adds a warning at the end of ready_. `ref` is where it points in the script, while `occurs` is
// the kept byte at which the reading met it; completeCommand() orders a command's warnings by the
// latter.
Warning& WarningFinder::warn(WarningKind kind, const PlaceRef& ref, std::string text,
                             std::uint64_t occurs) {
    Warning& warning = ready_.emplace_back();
    warning.kind = kind;
    warning.ref = ref;
    warning.text = std::move(text);
    warning.occurs = occurs;
    return warning;
}

// A first byte that is no trigger gives no warning. The fix puts a byte in front of the trigger
// and leaves the trigger itself alone.
void WarningFinder::firstByte(std::uint8_t byte) {
    if (!isTrigger(byte)) return;
    Warning& warning = warn(WarningKind::FirstByteTrigger, PlaceRef::keptByte(0),
                            say(Say::FirstByteTrigger, {letter(byte)}), 0);
    warning.trigger = byte;
    warning.corrected = "x";
    warning.advice = say(Say::PutAByteFirst);
    warning.fixes.push_back(inserting(PlaceRef::keptByte(0), "x"));
}

// Begins a command: what is remembered of the one before is cleared here, so it must come before
// the skipped bytes and numbers of the new one.
void WarningFinder::triggerRead(std::uint8_t trigger, std::uint64_t at) {
    // A command still waiting is finished first, because tailEnded() reads its trigger_,
    // triggerAt_ and parts_, which are about to be overwritten.
    if (tail_ != Tail::None) tailEnded();
    trigger_ = trigger;
    command_ = kCommandRules[trigger].command;
    triggerAt_ = at;
    skippedTrigger_ = false;
    // Warnings from this index on belong to this command. It is taken after tailEnded(), so that
    // those of the previous command stay outside.
    commandStart_ = ready_.size();
    skipped_.clear();
    partCount_ = 0;
    ended_ = false;
    // SIZE_MAX stands for no word: no warning about a word with capitals has been tied to this
    // command yet.
    wordWarning_ = SIZE_MAX;
}

// Collects the bytes passed over between the trigger and its number. A trigger among them is
// judged one byte late, since it takes the byte after it to tell whether it looks like a command.
void WarningFinder::skippedRead(std::uint8_t byte, std::uint64_t at) {
    if (skipped_.empty()) skippedAt_ = at;
    skipped_ += char(byte);
    // A skipped trigger warns when "(" or a number follows it, as if it began a command.
    if (skippedTrigger_ && (byte == '(' || isNumberByte(byte))) {
        Warning& warning = warn(WarningKind::TriggerSkipped, PlaceRef::keptByte(skippedByteAt_),
                                say(Say::TriggerSkipped, {letter(skippedByte_), letter(trigger_)}),
                                skippedByteAt_);
        warning.trigger = skippedByte_;
        warning.byte = trigger_;
        // It is the trigger that did the skipping that goes to upper case, so that the skipped one
        // is free to begin its own command.
        warning.corrected = std::string(1, upper(trigger_));
        warning.advice =
            say(Say::WriteInUpperCase, {letter(trigger_), inQuotes(warning.corrected)});
        // The advice stands either way, but the fix is offered only when upperCaseWouldWarn() says
        // no, so that applying it does not bring another warning.
        if (!upperCaseWouldWarn()) {
            warning.fixes.push_back(
                replacingBytes(PlaceRef::keptByte(triggerAt_), 1, warning.corrected));
        }
    }
    // Set after the test above, which needs these fields to describe the byte before this one.
    skippedTrigger_ = isTrigger(byte);
    skippedByte_ = byte;
    skippedByteAt_ = at;
}

void WarningFinder::endedEarly(std::uint64_t at) {
    // commandRead() sees this and waits for what follows the command; earlyAt_ is the byte that
    // tailEnded() offers to replace with "z".
    ended_ = true;
    earlyAt_ = at;
}

// Records one number of the command and looks for slips in it. The numbers of a command come in
// order of `part`, and its skipped bytes before part 0.
void WarningFinder::numberRead(const NumberRead& number) {
    if (number.part == 0) {
        // The last skipped byte may be a trigger, and it is the number's first byte that decides
        // it, so that byte goes through the same test.
        skippedRead(number.first, number.start);
        skipped_.pop_back();  // the byte offered to the number is no skipped byte
        if (skipped_.empty()) skippedAt_ = number.start;
    }
    // skippedRead() may have marked the number's first byte as a skipped trigger; it was offered
    // to a number, so the mark goes.
    skippedTrigger_ = false;
    Part& part = parts_[number.part];
    // The text is cut at kMostWritten, but `length` below keeps the true count, so it can be more
    // than written.size().
    part.written.assign(number.written.data(),
                        std::min<std::size_t>(number.length, NumberRead::kMostWritten));
    part.length = number.length;
    part.start = number.start;
    part.endAt = number.endAt;
    part.end = number.end;
    part.value = number.value;
    partCount_ = number.part + 1;
    const bool colorPart = command_ == Command::SetColor;
    // A colour part must be 0 to 255: 256 and -1 wrap, "-0" does not. Other numbers must fit 32
    // bits with a sign, where the negative side reaches one further: -2147483648 fits and
    // 2147483648 does not.
    const bool wraps = colorPart
                           ? number.magnitude > 255 || (number.negative && number.magnitude != 0)
                           : number.magnitude > (number.negative ? 0x80000000u : 0x7FFFFFFFu);
    // The notes up to the number's end must be queued before the loop can tell whether something
    // was dropped inside it.
    notes_.fill(number.endAt);
    bool seam = false;
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= number.endAt) break;
        // A seam counts only between two bytes of the number. For "12" at kept bytes 5 and 6,
        // endAt is 7 and just a seam at 6 splits it; one at 5 or 7 lies before or after the
        // number.
        if (note.kind == ScriptNote::Kind::Seam && note.keptAfter > number.start) {
            seam = true;
            break;
        }
    }
    // The common case leaves here. Each condition answers to a branch of explainNumber(), so a new
    // kind of slip has to be added in both places or it will not be reached.
    if (number.length > 0 && !isNumberByte(number.before) && !seam && !isTrigger(number.end) &&
        !wraps && !number.minusAfterDigit) [[likely]] {
        return;
    }
    explainNumber(number, wraps, seam);
}

// Adds a warning for each slip in the number. A missing number and a cut one exclude each other;
// the checks after them are independent, so that one number can get several warnings.
// completeCommand() sorts them afterwards and decides which are told as consequences.
void WarningFinder::explainNumber(const NumberRead& number, bool wraps, bool seam) {
    const PlaceRef at = PlaceRef::keptByte(triggerAt_);
    const int part = number.part;
    const std::string written =
        std::string(number.written.data(),
                    std::min<std::size_t>(number.length, NumberRead::kMostWritten)) +
        (number.length > NumberRead::kMostWritten ? "..." : "");
    const CommandRule& rule = kCommandRules[trigger_];
    const bool color = command_ == Command::SetColor;
    if (!isNumberByte(number.first)) {
        // The bytes passed over as the script has them: none past its end.
        std::string passed = part == 0 ? skipped_ : std::string();
        std::erase(passed, char(kEndCode));
        std::string text =
            passed.empty()
                ? say(Say::NoNumber,
                      {letter(trigger_), byteText(number.first), zeroEffect(command_, part)})
                : say(Say::NoNumberPassing, {letter(trigger_), inQuotes(passed),
                                             byteText(number.first), zeroEffect(command_, part)});
        Warning& warning = warn(WarningKind::NoNumber, at, std::move(text), number.start);
        warning.byte = number.first;
        warning.passed = passed;
        describe(warning, trigger_, part, 0);
        // Looks for a number among the bytes passed over: then the script does give one, but
        // sooner than the command looks for it.
        const auto firstNumberByte =
            std::find_if(skipped_.begin(), skipped_.end(), [](char c) { return isNumberByte(c); });
        if (part > 0) {
            warning.corrected = "colr(0x0x255)";
            warning.advice = say(Say::SeparateColourParts, {inQuotes(warning.corrected)});
        } else if (firstNumberByte != skipped_.end()) {
            // The number was passed over: as many bytes more before it as it was passed by.
            const auto fillers = std::size_t(firstNumberByte - skipped_.begin());
            // If a command passes over 4 bytes and they are "(12)", one byte stands before the
            // number, so 3 are missing. With "zzz" put in, "zzz(" is passed over and 12 is read.
            const std::size_t missing = std::size_t(rule.skipped) - fillers;
            warning.corrected =
                std::string(1, char(trigger_)) + std::string(missing, 'z') + skipped_;
            std::erase(warning.corrected, char(kEndCode));  // read past the script's end
            warning.advice = say(Say::DidYouMean, {inQuotes(warning.corrected)});
            warning.fixes.push_back(
                inserting(PlaceRef::keptByte(triggerAt_ + 1), std::string(missing, 'z')));
        } else if (number.first == '(' && part == 0) {
            // One byte too many before the number.
            warning.corrected =
                std::string(1, char(trigger_)) + skipped_.substr(0, skipped_.size() - 1) + "(";
            warning.advice = say(Say::PassesOverBytes,
                                 {letter(trigger_), plural(rule.skipped, Say::Byte, Say::Bytes),
                                  inQuotes(warning.corrected)});
            // With the byte before it gone, "(" becomes the last byte passed over, and the number
            // begins where the command looks for it.
            warning.fixes.push_back(replacingBytes(PlaceRef::keptByte(number.start - 1), 1, ""));
        } else if (number.first == kEndCode || number.first == ')') {
            // Past the script's end there are no bytes to show: the command as it is written.
            const bool cut = skipped_.find(char(kEndCode)) != std::string::npos;
            // The 1 is a sample. What number was meant cannot be told from the script, so there is
            // advice but no fix.
            warning.advice =
                say(Say::GiveItItsNumber,
                    {inQuotes(cut ? writtenOut(command_)
                                  : std::string(1, char(trigger_)) + skipped_ + "1)")});
        } else {
            // What follows looks like neither a number nor brackets, so the letter is taken for
            // ordinary text that happens to hold a trigger.
            warning.corrected = std::string(1, upper(trigger_));
            warning.advice =
                say(Say::CommentsInUpperCase, {letter(trigger_), inQuotes(warning.corrected)});
            if (!upperCaseWouldWarn()) {
                warning.fixes.push_back(
                    replacingBytes(PlaceRef::keptByte(triggerAt_), 1, warning.corrected));
            }
        }
    } else if (isNumberByte(number.before)) {
        // The bytes passed over end with digits of the number: as many bytes more before it.
        const std::string passed = part == 0 ? skipped_ : std::string(1, char(number.before));
        Warning& warning = describe(warn(WarningKind::NumberCut, at,
                                         say(Say::NumberCut, {letter(trigger_), inQuotes(passed),
                                                              std::to_string(number.value)}),
                                         number.start),
                                    trigger_, part, number.value);
        warning.passed = passed;
        if (part == 0) {
            // Counts the digits lost at the end of the skipped bytes, and puts as many bytes
            // before them. If "12" was passed over and 345 read, cut is 2 and "((12345" follows
            // the trigger, so that the whole 12345 is read.
            std::size_t cut = 0;
            while (cut < skipped_.size() && isNumberByte(skipped_[skipped_.size() - 1 - cut]))
                ++cut;
            // A "(" already there is kept as the script's own and "z" fills up before it: "(1"
            // passed over with 2 read becomes "z(12".
            const char filler = skipped_.find('(') == std::string::npos ? '(' : 'z';
            const std::string fillers(cut, filler);
            warning.corrected = std::string(1, char(trigger_)) + fillers + skipped_ + written;
            if (number.end == ')') warning.corrected += ')';
            warning.advice = say(Say::DidYouMean, {inQuotes(warning.corrected)});
            warning.fixes.push_back(inserting(PlaceRef::keptByte(triggerAt_ + 1), fillers));
        } else {
            warning.advice = say(Say::SeparateColourParts, {inQuotes("colr(0x0x255)")});
        }
    }
    if (seam) {
        // The seams in the number: the first warns, and all are mended by the same advice.
        const ScriptNote* first = nullptr;
        // These point into the queue of notes, so nothing may be filled or popped while they are
        // in use.
        std::vector<const ScriptNote*> seams;
        for (const ScriptNote& note : notes_.notes()) {
            if (note.keptAfter >= number.endAt) break;
            if (note.kind != ScriptNote::Kind::Seam || note.keptAfter <= number.start) continue;
            if (!first) first = &note;
            seams.push_back(&note);
        }
        const std::string dropped(first->text.data(), first->textLength);
        const std::string shown = byteText(first->byte, dropped);
        Warning& warning = warn(
            WarningKind::DroppedInNumber, PlaceRef::byteAt(first->offset, first->keptAfter),
            say(Say::DroppedInNumber, {shown, std::to_string(number.value)}), first->keptAfter);
        describe(warning, trigger_, part, number.value);
        warning.byte = first->byte;
        const std::size_t characterLength = utf8Length(dropped);
        // Set just for a character of more than one byte; for a single one, `byte` above already
        // says what it was.
        warning.written = characterLength > 1 ? dropped.substr(0, characterLength) : std::string();
        // The digits between the seams.
        std::vector<std::string> pieces(1);
        std::size_t seam = 0;
        for (std::size_t i = 0; i < number.length && i < NumberRead::kMostWritten; ++i) {
            // A loop, since several seams can lie before the same digit, and each begins a new
            // piece. "1,2,3" is kept as "123" and split again here into "1", "2" and "3".
            while (seam < seams.size() && seams[seam]->keptAfter == number.start + i) {
                pieces.emplace_back();
                ++seam;
            }
            pieces.back() += number.written[i];
        }
        // The place just after the dropped bytes. No byte was kept among them, so keptAfter is the
        // same at both ends.
        const auto ends = [&](const ScriptNote& note) {
            return PlaceRef::byteAt(note.offset + note.dropped, note.keptAfter);
        };
        const PlaceRef from = PlaceRef::byteAt(first->offset, first->keptAfter);
        // In a colour the dropped bytes are taken for separators. "0,0,255" was read as the single
        // number 00255; its pieces joined by "x" give "0x0x255", and each seam gets its own fix.
        // The joined text is shown only when it makes exactly three parts.
        if (color) {
            std::string parts = pieces[0];
            for (std::size_t i = 1; i < pieces.size(); ++i) parts += "x" + pieces[i];
            warning.corrected =
                std::string(1, char(trigger_)) + skipped_ + parts + (number.end == ')' ? ")" : "");
            warning.advice = say(
                Say::SeparateColourParts,
                {inQuotes(part == 0 && pieces.size() == 3 ? warning.corrected : "colr(0x0x255)")});
            for (const ScriptNote* each : seams) {
                warning.fixes.push_back(replacing(PlaceRef::byteAt(each->offset, each->keptAfter),
                                                  ends(*each), false, "x"));
            }
        } else if (first->byte == '.' || first->byte == ',') {
            // A decimal point: the whole number before it.
            warning.corrected = pieces[0];
            // "-.5" has nothing but the minus before the point, so it becomes "-0".
            if (warning.corrected.empty() || warning.corrected == "-") warning.corrected += "0";
            warning.advice = say(Say::NumbersAreWhole, {inQuotes(warning.corrected)});
            // The fix cuts from the point up to the byte that ended the number, and at the
            // script's end there is no such byte to reach.
            if (number.end != kEndCode) {
                warning.fixes.push_back(
                    replacing(from, PlaceRef::keptByte(number.endAt), false, ""));
            }
        } else {
            // The number was already read as if the dropped bytes were not there, so taking them
            // out changes the script's text but not the value.
            std::string joined;
            for (const std::string& piece : pieces) joined += piece;
            warning.corrected = joined;
            warning.advice = say(Say::WriteWithoutIt, {inQuotes(joined)});
            for (const ScriptNote* each : seams) {
                warning.fixes.push_back(replacing(PlaceRef::byteAt(each->offset, each->keptAfter),
                                                  ends(*each), false, ""));
            }
        }
    }
    // The trigger was used up as the byte that ends the number, so it begins no command. With a
    // ")" put before it, the ")" ends the number and the trigger is read in its turn.
    if (isTrigger(number.end)) {
        Warning& warning =
            warn(WarningKind::TriggerEndsNumber, PlaceRef::keptByte(number.endAt),
                 say(Say::TriggerEndsNumber, {letter(number.end), letter(trigger_)}), number.endAt);
        // The roles are swapped here: the warning's trigger is the one that was lost, and `byte`
        // holds the one whose number took it.
        describe(warning, number.end, part, number.value);
        warning.byte = trigger_;
        warning.corrected = written + ")" + char(number.end);
        warning.advice = say(Say::EndTheNumberBefore, {inQuotes(warning.corrected)});
        warning.fixes.push_back(inserting(PlaceRef::keptByte(number.endAt), ")"));
    }
    // For "1-2" both "-12" and "12" are possible meanings. The advice names the two, and there is
    // no fix to choose between them.
    if (number.minusAfterDigit) {
        std::string digits;
        for (std::size_t i = 0; i < number.length && i < NumberRead::kMostWritten; ++i) {
            if (number.written[i] != '-') digits += number.written[i];
        }
        Warning& warning =
            describe(warn(WarningKind::MinusInside, PlaceRef::keptByte(number.start),
                          say(Say::MinusInside, {inQuotes(written), std::to_string(number.value)}),
                          number.endAt),
                     trigger_, part, number.value);
        warning.written = written;
        warning.corrected = "-" + digits;
        warning.advice = say(Say::MinusFirst, {inQuotes("-" + digits), inQuotes(digits)});
    }
    if (!wraps) return;
    const PlaceRef firstDigit = PlaceRef::keptByte(number.start);
    const PlaceRef lastDigit = PlaceRef::keptByte(number.endAt - 1);
    if (color) {
        // The low 8 bits are what counts: 300 gives 44, 256 gives 0 and -1 gives 255.
        const std::int32_t counted = number.value & 0xFF;
        Warning& warning = describe(
            warn(WarningKind::ColorWraps, firstDigit,
                 say(Say::ColorWraps, {colorPartName(part), written, std::to_string(counted)}),
                 number.endAt),
            trigger_, part, counted);
        warning.written = written;
        // The nearest end of the range: 0 for a negative number, 255 for one too large.
        warning.corrected = number.negative ? "0" : "255";
        warning.advice = say(Say::PartFrom0To255, {inQuotes(warning.corrected)});
        // With a seam inside, this span would cover the dropped bytes as well and overlap the
        // fixes already made for them.
        if (!seam)
            warning.fixes.push_back(replacing(firstDigit, lastDigit, true, warning.corrected));
    } else {
        Warning& warning = describe(
            warn(WarningKind::NumberWraps, firstDigit,
                 say(Say::NumberWraps, {written, std::to_string(number.value)}), number.endAt),
            trigger_, part, number.value);
        warning.written = written;
        warning.advice = say(Say::NumberInRange);
    }
}

// Called when the command's numbers are read. Its warnings are either completed at once or set
// aside in waiting_, when the bytes after it may show that it ended too soon.
void WarningFinder::commandRead(const ReadCommand& command, std::uint64_t lastAt) {
    read_ = command;
    lastAt_ = lastAt;
    // This comes before completeCommand(), which compares liftAt_ with triggerAt_ to note whether
    // the command that lifted the pen has a warning of its own.
    if (command.command == Command::SetPen || command.command == Command::Move) penOrMove();
    // A command that may have ended early waits for the bytes passed over after it: "ho", and
    // a last number ended by a letter ("1e3").
    const Part& last = parts_[std::max(partCount_, 1) - 1];
    // An early end is asked first: such a command has no turn to judge, whatever its last number
    // looked like.
    if (ended_) {
        tail_ = Tail::NoTurn;
    } else if (partCount_ > 0 && last.length > 0 && last.end >= 'a' && last.end <= 'z' &&
               !isTrigger(last.end)) {
        tail_ = Tail::NumberEnded;
    }
    if (tail_ != Tail::None) {
        tailBytes_.clear();
        tailAt_.clear();
        // Moved out whole and cut off ready_, so that what is left there is finished and can be
        // taken while this command still waits.
        waiting_.assign(std::make_move_iterator(ready_.begin() + std::ptrdiff_t(commandStart_)),
                        std::make_move_iterator(ready_.end()));
        ready_.resize(commandStart_);
        // The warnings ready may be taken before the tail ends: the word's warning is counted
        // among those waiting until then.
        wordWarning_ = wordWarning_ != SIZE_MAX && wordWarning_ >= commandStart_
                           ? wordWarning_ - commandStart_
                           : SIZE_MAX;
        return;
    }
    completeCommand();
}

// Hears the bytes after a command that waits, and returns whether it wants the next one. After
// "1e" the 3 is kept and asks for more, and the ")" is kept and ends it.
bool WarningFinder::passedRead(std::uint8_t byte, std::uint64_t at) {
    // Noted even for a byte that is turned down, since completeCommand() passes the notes up to
    // here.
    tailLastAt_ = at;
    if (tailBytes_.empty()) {
        // Most commands: no digit after them, nothing more to hear.
        const bool maySlip = isDigit(byte) || (tail_ == Tail::NoTurn && byte == '(');
        if (!maySlip) return false;
    } else if (!isNumberByte(byte)) {
        // The number after it ended: its end byte is shown, then no more.
        tailBytes_ += char(byte);
        tailAt_.push_back(at);
        return false;
    }
    tailBytes_ += char(byte);
    tailAt_.push_back(at);
    // The limit keeps a long run of digits from growing the buffer without end.
    return tailBytes_.size() < kMostTail;
}

// Judges the bytes after a waiting command, adds a warning if they look like a lost number, and
// completes the command. It runs from triggerRead() or finish(), while the fields of the waiting
// command are still in place.
void WarningFinder::tailEnded() {
    const Tail tail = tail_;
    tail_ = Tail::None;
    // The command's warnings start anew after those ready now.
    commandStart_ = ready_.size();
    // From an index in waiting_ to one in ready_: with 3 warnings ready, index 1 becomes 4.
    if (wordWarning_ != SIZE_MAX) wordWarning_ += commandStart_;
    ready_.insert(ready_.end(), std::make_move_iterator(waiting_.begin()),
                  std::make_move_iterator(waiting_.end()));
    waiting_.clear();
    const std::uint8_t first = tailBytes_.empty() ? kEndCode : std::uint8_t(tailBytes_[0]);
    // The bytes passed over, up to the end of the number they hold.
    std::size_t shownLength = 0;
    // For "(90)" the digits run from 1 to 3 and all 4 bytes are shown; for "90" they run from 0 to
    // 2, and a ")" after them would be shown too.
    std::size_t digitsFrom = 0;
    if (first == '(') digitsFrom = 1;
    std::size_t digitsTo = digitsFrom;
    while (digitsTo < tailBytes_.size() && isNumberByte(std::uint8_t(tailBytes_[digitsTo])))
        ++digitsTo;
    shownLength =
        digitsTo < tailBytes_.size() && tailBytes_[digitsTo] == ')' ? digitsTo + 1 : digitsTo;
    const std::string shown = tailBytes_.substr(0, shownLength);
    const std::string digits = tailBytes_.substr(digitsFrom, digitsTo - digitsFrom);
    if (tail == Tail::NoTurn && (first == '(' || isDigit(first))) {
        Warning& warning = warn(WarningKind::NoTurn, PlaceRef::keptByte(triggerAt_),
                                say(Say::NoTurn, {inQuotes(shown)}), earlyAt_);
        warning.trigger = trigger_;
        warning.passed = shown;
        if (!digits.empty()) {
            warning.corrected = "hz(" + digits + ")";
            warning.advice = say(Say::TurnRightDidYouMean, {inQuotes(warning.corrected)});
            // "ho(90)" needs just its "o" replaced to become "hz(90)". "ho90" has no brackets, so
            // there the "o" and the digits are replaced together by "z(90)".
            if (first == '(') {
                warning.fixes.push_back(replacingBytes(PlaceRef::keptByte(earlyAt_), 1, "z"));
            } else {
                warning.fixes.push_back(replacing(PlaceRef::keptByte(earlyAt_),
                                                  PlaceRef::keptByte(tailAt_[digitsTo - 1]), true,
                                                  "z(" + digits + ")"));
            }
        } else {
            warning.advice = say(Say::TurnRightWriteAnother);
        }
    } else if (tail == Tail::NumberEnded && isDigit(first)) {
        // partCount_ is above 0 here, as commandRead() chooses NumberEnded under that condition
        // alone.
        const Part& last = parts_[partCount_ - 1];
        std::size_t exponent = 0;
        while (exponent < tailBytes_.size() && isDigit(std::uint8_t(tailBytes_[exponent])))
            ++exponent;
        const std::string passed = tailBytes_.substr(
            0,
            exponent < tailBytes_.size() && tailBytes_[exponent] == ')' ? exponent + 1 : exponent);
        Warning& warning =
            describe(warn(WarningKind::NumberEndsEarly, PlaceRef::keptByte(last.start),
                          say(Say::NumberEndsEarly, {letter(trigger_), std::to_string(last.value),
                                                     byteText(last.end), inQuotes(passed)}),
                          last.endAt),
                     trigger_, partCount_ - 1, last.value);
        warning.byte = last.end;
        warning.passed = passed;
        const std::string tailDigits = tailBytes_.substr(0, exponent);
        // tailAt_ holds the position of each byte in tailBytes_. The first byte is a digit in this
        // branch, so exponent is at least 1 and the index is in range.
        const PlaceRef lastDigit = PlaceRef::keptByte(tailAt_[exponent - 1]);
        bool mended = false;
        // Two digits at most keep the exponent below 100, and ten bytes at most keep the number
        // well inside 64 bits.
        if (last.end == 'e' && exponent <= 2 && last.length <= 10) {
            // "1e3": a power of ten, when it fits.
            std::int64_t value = 0;
            // A minus after the first byte makes the number unclear, so no power of ten is worked
            // out from it.
            bool fits = last.written.find('-', 1) == std::string::npos;
            for (const char c : last.written) {
                if (c != '-') value = value * 10 + (c - '0');
            }
            // "2e3" goes 20, 200, 2000. The check after each step stops the loop as soon as the
            // value is past 2147483647, long before 64 bits could overflow.
            for (int i = std::stoi(tailDigits); i > 0 && fits; --i) {
                value *= 10;
                fits = value <= 0x7FFFFFFF;
            }
            if (fits) {
                // `value` was built from the digits without their sign, so the sign comes from the
                // number as it was read.
                warning.corrected = (last.value < 0 ? "-" : "") + std::to_string(value);
                warning.advice = say(Say::DigitsWrittenOut, {inQuotes(warning.corrected)});
                warning.fixes.push_back(
                    replacing(PlaceRef::keptByte(last.start), lastDigit, true, warning.corrected));
                mended = true;
            }
        }
        if (!mended) {
            // Without a power of ten that fits, the letter is taken for a stray: "9e12" becomes
            // "912" by deleting the byte that ended the number.
            warning.corrected = last.written + tailDigits;
            warning.advice = say(Say::DigitsAlone, {inQuotes(warning.corrected)});
            warning.fixes.push_back(replacingBytes(PlaceRef::keptByte(last.endAt), 1, ""));
        }
    }
    completeCommand();
}

// Decides how the warnings of one finished command are told: which stand alone, and which become
// notes under the slip that caused them.
void WarningFinder::completeCommand() {
    // This can add warnings about words to ready_, so it runs before the command's range there is
    // taken. It reaches one past the last byte heard, whether that was in the command or after it.
    passNotes(std::max(lastAt_, tailLastAt_) + 1);
    tailLastAt_ = 0;
    // The command's own warnings, in the order the reading met them: the first that shifts
    // the reading is the slip, and what comes after it goes wrong because of it.
    const auto own = ready_.begin() + std::ptrdiff_t(commandStart_);
    std::vector<Warning> group;
    std::vector<Warning> others;
    std::optional<Warning> word;
    if (wordWarning_ != SIZE_MAX && wordWarning_ < commandStart_) wordWarning_ = SIZE_MAX;
    for (auto it = own; it != ready_.end(); ++it) {
        const bool isWord =
            wordWarning_ != SIZE_MAX && std::size_t(it - ready_.begin()) == wordWarning_;
        if (isWord) {
            word = std::move(*it);
        } else if (it->kind == WarningKind::CapitalWord ||
                   it->kind == WarningKind::UpperCaseTrigger) {
            others.push_back(std::move(*it));
        } else {
            group.push_back(std::move(*it));
        }
    }
    ready_.erase(own, ready_.end());
    // A word with capitals seen meanwhile is a slip of its own, whichever command it is passed
    // with: it does not say why this command lifted the pen.
    if (lifted_ && liftAt_ == triggerAt_) liftWarned_ = word || !group.empty();
    // Stable, so that warnings at the same byte stay in the order in which they were added.
    std::stable_sort(group.begin(), group.end(),
                     [](const Warning& a, const Warning& b) { return a.occurs < b.occurs; });
    for (Warning& each : others) ready_.push_back(std::move(each));
    if (word) {
        // The command runs only because its word lost its capitals.
        Warning instead;
        instead.kind = WarningKind::RunsInstead;
        instead.ref = PlaceRef::keptByte(triggerAt_);
        instead.trigger = trigger_;
        instead.text = say(Say::RunsInstead, {letter(trigger_), effect()});
        word->notes.push_back(std::move(instead));
        // With the word mended these would not arise, so they stay as explanations but lose their
        // own advice and fixes.
        for (Warning& each : group) {
            each.advice.clear();
            each.fixes.clear();
            word->notes.push_back(std::move(each));
        }
        ready_.push_back(std::move(*word));
    } else {
        Warning* slip = nullptr;
        // In a group of a minus inside, a cut number and a wrapped colour, the first stands alone,
        // the second is the slip, and the third becomes its note. Once `slip` is set nothing more
        // is pushed to ready_, so the pointer stays good.
        for (Warning& each : group) {
            if (slip) {
                each.advice.clear();
                each.fixes.clear();
                slip->notes.push_back(std::move(each));
                continue;
            }
            ready_.push_back(std::move(each));
            if (shiftsTheReading(ready_.back().kind)) slip = &ready_.back();
        }
    }
    sortReady();
}

// Words what the command last read does, from read_, which must therefore be set before
// completeCommand() runs.
std::string WarningFinder::effect() const {
    const auto& n = read_.numbers;
    switch (read_.command) {
        case Command::Move: return say(Say::MovesBy, {std::to_string(n[0])});
        case Command::TurnRight:
            // A right turn without a number is one that ended early, as in "ho".
            if (read_.numberCount == 0) return say(Say::EndsAtO);
            return say(Say::TurnsRightBy, {std::to_string(n[0])});
        case Command::TurnLeft: return say(Say::TurnsLeftBy, {std::to_string(n[0])});
        case Command::SetPen:
            return n[0] > 0 ? say(Say::PenGoesDown, {std::to_string(n[0])}) : say(Say::PenGoesUp);
        case Command::SetColor:
            return say(Say::ColourBecomes,
                       {std::to_string(n[0] & 0xFF), std::to_string(n[1] & 0xFF),
                        std::to_string(n[2] & 0xFF)});
        case Command::None: break;
    }
    return say(Say::Runs);
}

// Follows the pen for finish(), which may have to say why nothing was drawn. A pen command
// remembers where and how it lifted the pen, and a move passes that on to moved().
void WarningFinder::penOrMove() {
    if (read_.command == Command::Move) {
        moved();
        return;
    }
    // A pen command without a number counts as 0, and 0 or less lifts the pen.
    const std::int32_t value = read_.numberCount > 0 ? read_.numbers[0] : 0;
    lifted_ = value <= 0;
    if (!lifted_) return;
    liftAt_ = read_.at;
    liftValue_ = value;
    liftWarned_ = false;
    const Part& number = parts_[0];
    // Without digits liftFrom_ and liftTo_ mean nothing, and finish() checks this flag before it
    // uses them.
    liftHasNumber_ = partCount_ > 0 && number.length > 0;
    liftFrom_ = PlaceRef::keptByte(number.start);
    liftTo_ = PlaceRef::keptByte(number.endAt - 1);
}

// Keeps the first lift that left a move without a line, as long as none has been drawn. The values
// are copied because a later pen command overwrites the lift fields.
void WarningFinder::moved() {
    if (!lifted_ || blocked_ || linesDrawn_ > 0) return;
    blocked_ = true;
    blockedAt_ = liftAt_;
    blockedValue_ = liftValue_;
    blockedHasNumber_ = liftHasNumber_;
    blockedWarned_ = liftWarned_;
    blockedFrom_ = liftFrom_;
    blockedTo_ = liftTo_;
}

// Takes the notes before `upTo` off the queue and makes warnings of those about words; seams go
// without one, since numberRead() has dealt with them. Returns true when it stopped because `most`
// warnings were made, and false when it ran out of notes or has to wait for one.
bool WarningFinder::passNotes(std::uint64_t upTo, std::size_t most) {
    std::size_t made = 0;
    while (notes_.frontBefore(upTo)) {
        if (made == most) return true;
        // A reference into the queue, good until the pop at the end of the loop.
        const ScriptNote& note = notes_.front();
        const bool word = note.kind == ScriptNote::Kind::UpperCaseTrigger ||
                          note.kind == ScriptNote::Kind::CapitalWord;
        // A word's note, judged on the bytes after it, is passed once they are read: when the
        // kept bytes are read as the cleaning hands them out, it comes no sooner.
        if (word && note.keptAfter + note.keptJudged > upTo) break;
        // A word with capitals judged at the script's end waits until the reading meets the end,
        // whenever the notes are known, as where they are found while the script is read: a
        // command inside it that ends before the end is then no longer its to tell.
        if (note.kind == ScriptNote::Kind::CapitalWord && note.judgedAtEnd && !endMet_ &&
            !finishing_) {
            break;
        }
        if (word) {
            const std::string text(note.text.data(), note.textLength);
            const std::string word = text.substr(0, note.wordLength);
            std::string corrected = text;
            // Just the word is put in lower case; the text after it is shown as the script has it.
            for (std::size_t i = 0; i < note.wordLength; ++i) {
                if (corrected[i] >= 'A' && corrected[i] <= 'Z')
                    corrected[i] = char(corrected[i] + 32);
            }
            const std::string lowered = corrected.substr(0, note.wordLength);
            const PlaceRef at = PlaceRef::byteAt(note.offset, note.keptAfter);
            Warning* warning = nullptr;
            if (note.kind == ScriptNote::Kind::UpperCaseTrigger) {
                warning = &warn(WarningKind::UpperCaseTrigger, at,
                                say(Say::UpperCaseTrigger, {inQuotes(word)}), note.keptAfter);
                warning->trigger = std::uint8_t(word[0]);
            } else {
                warning =
                    &warn(WarningKind::CapitalWord, at,
                          say(Say::CapitalWord,
                              {inQuotes(word), commandVerb(kCommandRules[note.byte].command)}),
                          note.keptAfter);
                warning->trigger = note.byte;
                // The command read now runs inside the word: it is what runs instead.
                if (triggerAt_ >= note.keptAfter && triggerAt_ < note.keptAfter + note.keptInWord)
                    wordWarning_ = ready_.size() - 1;
            }
            warning->written = word;
            // When the note holds only part of the text, the word alone is shown, so that the
            // correction does not break off in the middle.
            warning->corrected = note.textCut ? lowered : corrected;
            warning->advice = say(Say::DidYouMean, {inQuotes(warning->corrected)});
            warning->fixes.push_back(replacingBytes(at, note.wordLength, lowered));
            ++made;
        }
        notes_.pop();
    }
    return false;
}

// Sorts just what was added since the last sort, so warnings already in place do not move. One new
// warning needs no sorting.
void WarningFinder::sortReady() {
    if (ready_.size() - sortedUpTo_ > 1) {
        std::stable_sort(ready_.begin() + std::ptrdiff_t(sortedUpTo_), ready_.end(),
                         beforeInScript);
    }
    sortedUpTo_ = ready_.size();
}

// Tells whether a note before `upTo` needs the reading byte by byte: a seam may split a number,
// and a word with capitals may hold the command. A note on an upper-case trigger does not, so it
// is passed over here.
bool WarningFinder::noteBefore(std::uint64_t upTo) {
    notes_.fill(upTo);
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= upTo) break;
        if (note.kind != ScriptNote::Kind::UpperCaseTrigger) return true;
    }
    return false;
}

// A shortcut for a stretch of script up to `to`. When it returns false no note has been taken and
// no warning made, so the stretch can still be read the longer way.
bool WarningFinder::takesBatchWithNotes(std::uint64_t to) {
    if (noteBefore(to)) return false;
    passNotes(to);
    sortReady();
    return true;
}

// A shortcut for a whole command given at once. The numbers do not go through numberRead(), so
// none of its warnings can come from here.
bool WarningFinder::takesCommandWithNotes(const ReadCommand& command, std::uint64_t lastAt) {
    if (noteBefore(lastAt + 1)) return false;
    triggerRead(command.trigger, command.at);
    // Set after triggerRead(), because the tailEnded() inside it may still need the old read_ and
    // lastAt_ to finish the previous command.
    read_ = command;
    lastAt_ = lastAt;
    completeCommand();
    return true;
}

// Counts the lines and returns true just for the first that lies wholly outside. With three such
// lines the answers are true, false, false, and linesOutside_ ends at 3.
bool WarningFinder::lineDrawn(const DrawnLine& line, std::int32_t width, std::uint64_t at) {
    ++linesDrawn_;
    if (!whollyOutside(line, width) || linesOutside_++ > 0) return false;
    firstOutsideAt_ = at;
    return true;
}

void WarningFinder::finish(std::uint64_t keptCount) {
    // Set first, since it lets passNotes() release the words that were held back for the script's
    // end.
    finishing_ = true;
    if (tail_ != Tail::None) tailEnded();
    // One past the count, so that a note standing after the last kept byte is passed too.
    passNotes(keptCount + 1);
    // Blames the pen command only if it has no warning yet; otherwise the plainer warning below is
    // given.
    if (linesDrawn_ == 0 && blocked_ && !blockedWarned_) {
        Warning& warning = warn(WarningKind::PenLifted, PlaceRef::keptByte(blockedAt_),
                                say(Say::PenLifted, {std::to_string(blockedValue_)}), blockedAt_);
        describe(warning, 'n', 0, blockedValue_);
        // The lowest 32-bit value has no positive counterpart, so it gets "1" like 0 does; -5
        // becomes "5".
        const bool negative = blockedValue_ < 0 && blockedValue_ != std::int32_t(0x80000000);
        warning.corrected = negative ? std::to_string(-blockedValue_) : "1";
        warning.advice = say(Say::WidthAbove0, {inQuotes(warning.corrected)});
        // A pen command without a number has no digits to replace, so the advice stands alone.
        if (blockedHasNumber_) {
            warning.fixes.push_back(replacing(blockedFrom_, blockedTo_, true, warning.corrected));
        }
    } else if (linesDrawn_ == 0) {
        Warning& warning =
            warn(WarningKind::NothingDrawn, PlaceRef::byteAt(0, 0),
                 say(penEverDown_ ? Say::NothingDrawnNoMove : Say::NothingDrawnPenUp), 0);
        warning.corrected = "pen(1)";
        warning.advice = say(penEverDown_ ? Say::MoveAfterPen : Say::PenDownFirst);
    }
    if (linesOutside_ > 0) {
        // The warning points at the first line, so the text counts the others: with 5 lines
        // outside it says 4 more.
        std::string text = linesOutside_ == 1 ? say(Say::LinesOutside)
                           : linesOutside_ == 2
                               ? say(Say::LinesOutsideOneMore)
                               : say(Say::LinesOutsideMore, {std::to_string(linesOutside_ - 1)});
        Warning& warning = warn(WarningKind::LinesOutside, PlaceRef::keptByte(firstOutsideAt_),
                                std::move(text), firstOutsideAt_);
        warning.value = std::int64_t(linesOutside_);
        warning.advice = say(Say::ShortenTheMoves);
    }
    // Marks the closing warnings as sorted, so that they keep the order in which they were added
    // here.
    sortedUpTo_ = ready_.size();
}

// Fixed names that do not go through say(), so they stay the same whatever wording the warnings
// use. The strings are literals, and the caller has nothing to free.
const char* commandName(Command command) {
    switch (command) {
        case Command::Move: return "move";
        case Command::TurnRight: return "turnRight";
        case Command::TurnLeft: return "turnLeft";
        case Command::SetPen: return "pen";
        case Command::SetColor: return "colour";
        case Command::None: break;
    }
    return "none";
}

}  // namespace zelva
