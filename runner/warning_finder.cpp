#include "runner/warning_finder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zelva {

namespace {

constexpr std::int32_t kPictureWidth = 792;
constexpr std::int32_t kPictureHeight = 766;

bool isNumberByte(std::uint8_t c) { return c == '-' || (c >= '0' && c <= '9'); }

// A byte as a warning names it.
std::string byteText(std::uint8_t c) {
    switch (c) {
        case ' ': return "a space";
        case '\n': return "a line break";
        case '\r': return "a carriage return";
        case '\t': return "a tab";
        case kEndCode: return "the end of the script";
        default: break;
    }
    char text[16];
    if (c > ' ' && c < 127) {
        std::snprintf(text, sizeof text, "\"%c\"", c);
    } else {
        std::snprintf(text, sizeof text, "byte 0x%02x", c);
    }
    return text;
}

std::string letter(std::uint8_t c) { return std::string("\"") + char(c) + "\""; }

const char* colorPartName(int part) {
    static constexpr const char* kNames[] = {"blue", "green", "red"};
    return kNames[part];
}

// What a command does with 0 for its number `part`.
std::string zeroEffect(Command command, int part) {
    switch (command) {
        case Command::Move: return "it moves 0";
        case Command::TurnRight: return "it turns right by 0";
        case Command::TurnLeft: return "it turns left by 0";
        case Command::SetPen: return "the pen goes up";
        case Command::SetColor: return std::string("its ") + colorPartName(part) + " part is 0";
        case Command::None: break;
    }
    return "it reads 0";
}

// True when a line of pen `width` from (x1, y1) to (x2, y2) leaves no pixel on the picture:
// the segment misses the picture's rectangle grown by half the width and a pixel to spare.
bool whollyOutside(const DrawnLine& line, std::int32_t width) {
    const double margin = width / 2.0 + 1.0;
    const double left = -margin, top = -margin;
    const double right = kPictureWidth - 1 + margin, bottom = kPictureHeight - 1 + margin;
    const double x1 = line.fromX, y1 = line.fromY;
    const double dx = double(line.toX) - x1, dy = double(line.toY) - y1;
    // Liang-Barsky: the part of the segment, from t0 to t1, on the inner side of every edge.
    double t0 = 0.0, t1 = 1.0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return true;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return true;
    }
    return false;
}

Warning& describe(Warning& warning, std::uint8_t trigger, int part, std::int64_t value) {
    warning.trigger = trigger;
    warning.part = part;
    warning.value = value;
    return warning;
}

}  // namespace

void NoteQueue::fill(std::uint64_t kept) {
    if (!more_ || exhausted_) return;
    while (notes_.empty() || notes_.back().keptAfter < kept) {
        ScriptNote note;
        if (!more_(note)) {
            exhausted_ = true;
            return;
        }
        notes_.push_back(note);
    }
}

Warning& WarningFinder::warn(WarningKind kind, const PlaceRef& ref, std::string text) {
    Warning& warning = ready_.emplace_back();
    warning.kind = kind;
    warning.ref = ref;
    warning.text = std::move(text);
    return warning;
}

void WarningFinder::firstByte(std::uint8_t byte) {
    if (!isTrigger(byte)) return;
    warn(WarningKind::FirstByteTrigger, PlaceRef::keptByte(0),
         letter(byte) + " is the first byte of the working copy, which never runs")
        .trigger = byte;
}

void WarningFinder::triggerRead(std::uint8_t trigger, std::uint64_t at) {
    trigger_ = trigger;
    command_ = kCommandRules[trigger].command;
    triggerAt_ = at;
    skippedTrigger_ = false;
}

void WarningFinder::skippedRead(std::uint8_t byte, std::uint64_t at) {
    // A skipped trigger warns when "(" or a number follows it, as if it began a command.
    if (skippedTrigger_ && (byte == '(' || isNumberByte(byte))) {
        warn(WarningKind::TriggerSkipped, PlaceRef::keptByte(skippedAt_),
             letter(skippedByte_) + " is passed over by " + letter(trigger_) +
                 " before its number, and does not run")
            .trigger = skippedByte_;
        ready_.back().byte = trigger_;
    }
    skippedTrigger_ = isTrigger(byte);
    skippedByte_ = byte;
    skippedAt_ = at;
}

void WarningFinder::numberRead(const NumberRead& number) {
    if (number.part == 0) skippedRead(number.first, number.start);
    skippedTrigger_ = false;
    const bool colorPart = command_ == Command::SetColor;
    const bool wraps = colorPart
                           ? number.magnitude > 255 || (number.negative && number.magnitude != 0)
                           : number.magnitude > (number.negative ? 0x80000000u : 0x7FFFFFFFu);
    notes_.fill(number.endAt);
    bool seam = false;
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= number.endAt) break;
        if (note.kind == ScriptNote::Kind::Seam && note.keptAfter > number.start) {
            seam = true;
            break;
        }
    }
    if (number.length > 0 && !isNumberByte(number.before) && !seam && !isTrigger(number.end) &&
        !wraps) [[likely]] {
        return;
    }
    explainNumber(number, wraps);
}

void WarningFinder::explainNumber(const NumberRead& number, bool wraps) {
    const PlaceRef at = PlaceRef::keptByte(triggerAt_);
    const int part = number.part;
    const std::string written =
        std::string(number.written.data(),
                    std::min<std::size_t>(number.length, NumberRead::kMostWritten)) +
        (number.length > NumberRead::kMostWritten ? "..." : "");
    if (!isNumberByte(number.first)) {
        Warning& warning =
            warn(WarningKind::NoNumber, at,
                 letter(trigger_) + " finds " + byteText(number.first) +
                     " where its number should start: " + zeroEffect(command_, part));
        warning.byte = number.first;
        describe(warning, trigger_, part, 0);
    } else if (isNumberByte(number.before)) {
        describe(warn(WarningKind::NumberCut, at,
                      letter(trigger_) + " passes over " +
                          std::to_string(kCommandRules[trigger_].skipped) +
                          " bytes and starts its number inside the digits, after " +
                          byteText(number.before) + ": it reads " + std::to_string(number.value)),
                 trigger_, part, number.value);
    }
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= number.endAt) break;
        if (note.kind != ScriptNote::Kind::Seam || note.keptAfter <= number.start) continue;
        Warning& warning =
            warn(WarningKind::DroppedInNumber, PlaceRef::byteAt(note.offset, note.keptAfter),
                 byteText(note.byte) + " inside a number is dropped: the number reads " +
                     std::to_string(number.value));
        describe(warning, trigger_, part, number.value);
        warning.byte = note.byte;
        break;
    }
    if (isTrigger(number.end)) {
        Warning& warning = warn(
            WarningKind::TriggerEndsNumber, PlaceRef::keptByte(number.endAt),
            letter(number.end) + " ends the number of " + letter(trigger_) + " and does not run");
        describe(warning, number.end, part, number.value);
        warning.byte = trigger_;
    }
    if (!wraps) return;
    if (command_ == Command::SetColor) {
        const std::int32_t counted = number.value & 0xFF;
        describe(warn(WarningKind::ColorWraps, at,
                      std::string("the ") + colorPartName(part) + " part " + written +
                          " is outside 0..255: it counts as " + std::to_string(counted)),
                 trigger_, part, counted)
            .written = written;
    } else {
        describe(warn(WarningKind::NumberWraps, at,
                      written + " is outside the 32-bit range: it wraps to " +
                          std::to_string(number.value)),
                 trigger_, part, number.value)
            .written = written;
    }
}

void WarningFinder::passNotes(std::uint64_t upTo) {
    notes_.fill(upTo);
    while (!notes_.empty() && notes_.front().keptAfter < upTo) {
        const ScriptNote& note = notes_.front();
        if (note.kind == ScriptNote::Kind::UpperCaseTrigger) {
            warn(WarningKind::UpperCaseTrigger, PlaceRef::byteAt(note.offset, note.keptAfter),
                 letter(note.byte) +
                     " is upper case, which the cleaning drops: no command runs here")
                .trigger = note.byte;
        }
        notes_.pop();
    }
}

void WarningFinder::sortReady() {
    if (ready_.size() - sortedUpTo_ > 1) {
        std::stable_sort(ready_.begin() + std::ptrdiff_t(sortedUpTo_), ready_.end(),
                         [](const Warning& a, const Warning& b) { return a.ref < b.ref; });
    }
    sortedUpTo_ = ready_.size();
}

void WarningFinder::commandRead(std::uint64_t lastAt) {
    passNotes(lastAt + 1);
    sortReady();
}

bool WarningFinder::seamBefore(std::uint64_t upTo) {
    notes_.fill(upTo);
    for (const ScriptNote& note : notes_.notes()) {
        if (note.keptAfter >= upTo) break;
        if (note.kind == ScriptNote::Kind::Seam) return true;
    }
    return false;
}

bool WarningFinder::takesBatchWithNotes(std::uint64_t to) {
    if (seamBefore(to)) return false;
    passNotes(to);
    sortReady();
    return true;
}

bool WarningFinder::takesCommandWithNotes(std::uint8_t trigger, std::uint64_t at,
                                          std::uint64_t lastAt) {
    if (seamBefore(lastAt + 1)) return false;
    triggerRead(trigger, at);
    commandRead(lastAt);
    return true;
}

bool WarningFinder::lineDrawn(const DrawnLine& line, std::int32_t width, std::uint64_t at) {
    ++linesDrawn_;
    if (!whollyOutside(line, width) || linesOutside_++ > 0) return false;
    firstOutsideAt_ = at;
    return true;
}

void WarningFinder::finish(std::uint64_t keptCount) {
    passNotes(keptCount + 1);
    if (linesDrawn_ == 0) {
        warn(WarningKind::NothingDrawn, PlaceRef::byteAt(0, 0),
             penEverDown_ ? "the script draws nothing: no move with the pen down"
                          : "the script draws nothing: the pen never goes down");
    }
    if (linesOutside_ > 0) {
        std::string text = "this line lies wholly outside the 792 x 766 picture";
        if (linesOutside_ > 1) {
            text += ", and " + std::to_string(linesOutside_ - 1) + " more line";
            text += linesOutside_ > 2 ? "s do" : " does";
        }
        warn(WarningKind::LinesOutside, PlaceRef::keptByte(firstOutsideAt_), std::move(text))
            .value = std::int64_t(linesOutside_);
    }
    sortedUpTo_ = ready_.size();
}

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
