#include "runner/explainer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>

#include "runner/byte_source.h"
#include "runner/drawing_surface.h"
#include "runner/script_cleaner.h"

namespace zelva {

namespace {

constexpr std::size_t kMostWrittenDigits = 32;
constexpr std::int32_t kPictureWidth = 792;
constexpr std::int32_t kPictureHeight = 766;

bool isNumberByte(std::uint8_t c) { return c == '-' || (c >= '0' && c <= '9'); }
bool isUpperCaseTrigger(std::uint8_t c) { return c >= 'A' && c <= 'Z' && isTrigger(c + 32); }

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

// A kept byte as the interpreter reads it, with where it stood and what the cleaning dropped
// right before it.
struct KeptByte {
    std::uint8_t byte = kEndCode;  // kEndCode past the end
    ScriptPlace place;
    bool droppedBefore = false;  // a dropped byte stood between this and the kept byte before
    std::uint8_t dropped = 0;    // the first of them
    ScriptPlace droppedPlace;
};

}  // namespace

class Explainer::Impl {
public:
    explicit Impl(ByteSource& source) : source_(source) {
        capture_.reserve(ExplainedCommand::kMaxBytes);
    }

    bool next(ExplainedCommand& out, DrawingSurface& surface) {
        if (ended_) return false;
        if (!started_) {
            started_ = true;
            const KeptByte first = read();  // never dispatched
            if (isTrigger(first.byte)) {
                warn(
                    WarningKind::FirstByteTrigger, first.place,
                    letter(first.byte) + " is the first byte of the working copy, which never runs")
                    .trigger = first.byte;
            }
        }
        KeptByte trigger;
        do {
            trigger = read();
            if (trigger.byte == kEndCode) {
                ended_ = true;
                return false;
            }
        } while (!isTrigger(trigger.byte));
        capture_.assign(1, char(trigger.byte));
        captureLength_ = 1;
        capturing_ = true;
        lastByte_ = trigger.byte;
        surface_.next = &surface;
        surface_.drew = false;
        command_ = Running{};
        command_.rule = kCommandRules[trigger.byte];
        command_.trigger = trigger;
        runCommand();
        capturing_ = false;

        out.index = ++count_;
        out.command = command_.rule.command;
        out.trigger = trigger.place;
        out.bytes.assign(capture_);
        out.bytesCut = captureLength_ > capture_.size();
        out.length = captureLength_;
        out.numberCount = command_.numberCount;
        out.numbers = command_.numbers;
        out.after = turtle_.state();
        out.color = color_;
        out.line.reset();
        if (surface_.drew) {
            out.line = surface_.line;
            ++linesDrawn_;
            if (whollyOutside(surface_.line, turtle_.state().penWidth) && linesOutside_++ == 0) {
                firstOutside_ = trigger.place;
            }
        }
        std::stable_sort(pending_.begin(), pending_.end(), [](const Warning& a, const Warning& b) {
            return a.place.offset < b.place.offset;
        });
        out.warnings.swap(pending_);
        pending_.clear();
        return true;
    }

    std::vector<Warning> finish(DrawingSurface& surface) {
        ExplainedCommand rest;
        while (next(rest, surface)) {
        }
        std::vector<Warning> warnings = std::move(pending_);
        pending_.clear();
        if (linesDrawn_ == 0) {
            Warning& nothing = warnings.emplace_back();
            nothing.kind = WarningKind::NothingDrawn;
            nothing.text = penEverDown_ ? "the script draws nothing: no move with the pen down"
                                        : "the script draws nothing: the pen never goes down";
        }
        if (linesOutside_ > 0) {
            std::string text = "this line lies wholly outside the 792 x 766 picture";
            if (linesOutside_ > 1) {
                text += ", and " + std::to_string(linesOutside_ - 1) + " more line";
                text += linesOutside_ > 2 ? "s do" : " does";
            }
            Warning& outside = warnings.emplace_back();
            outside.kind = WarningKind::LinesOutside;
            outside.place = firstOutside_;
            outside.text = std::move(text);
            outside.value = std::int64_t(linesOutside_);
        }
        return warnings;
    }

    const TurtleState& turtle() const { return turtle_.state(); }

private:
    // The command being run.
    struct Running {
        CommandRule rule;
        KeptByte trigger;
        int numberCount = 0;
        std::array<std::int32_t, kMostNumbers> numbers{};
    };

    // Hands the calls on to the front end's surface and keeps the line drawn.
    struct LineCatcher : DrawingSurface {
        void setPenWidth(std::int32_t width) override { next->setPenWidth(width); }
        void setPenColor(std::uint32_t bgr) override { next->setPenColor(bgr); }
        void moveTo(std::int32_t x, std::int32_t y) override {
            line.fromX = x;
            line.fromY = y;
            next->moveTo(x, y);
        }
        void lineTo(std::int32_t x, std::int32_t y) override {
            line.toX = x;
            line.toY = y;
            drew = true;
            next->lineTo(x, y);
        }
        DrawingSurface* next = nullptr;
        DrawnLine line;
        bool drew = false;
    };

    // A new warning about the command under way, for the caller to fill in.
    Warning& warn(WarningKind kind, const ScriptPlace& place, std::string text) {
        Warning& warning = pending_.emplace_back();
        warning.kind = kind;
        warning.place = place;
        warning.text = std::move(text);
        return warning;
    }

    // The next kept byte of the script, or kEndCode past its end; keeps the place of every
    // byte up to it, and what the command being explained consumed.
    KeptByte read() {
        if (peeked_) {
            peeked_ = false;
            lastByte_ = peek_.byte;
            return peek_;
        }
        KeptByte kept;
        for (;;) {
            if (next_ == limit_) {
                const auto bytes = source_.refill();
                if (bytes.empty()) {
                    kept.byte = kEndCode;
                    kept.place = here();
                    break;
                }
                next_ = bytes.data();
                limit_ = next_ + bytes.size();
            }
            const std::uint8_t c = *next_++;
            const ScriptPlace place = step(c);
            if (capturing_) {
                ++captureLength_;
                if (capture_.size() < ExplainedCommand::kMaxBytes) capture_.push_back(char(c));
            }
            if (upperCase_ != 0) {
                if (c == '(') {
                    warn(WarningKind::UpperCaseTrigger, upperCasePlace_,
                         letter(upperCase_) +
                             " is upper case, which the cleaning drops: no command runs here")
                        .trigger = upperCase_;
                }
                upperCase_ = 0;
            }
            if (kKeptBytes[c]) {
                kept.byte = c;
                kept.place = place;
                break;
            }
            if (isUpperCaseTrigger(c)) {
                upperCase_ = c;
                upperCasePlace_ = place;
            }
            if (!kept.droppedBefore) {
                kept.droppedBefore = true;
                kept.dropped = c;
                kept.droppedPlace = place;
            }
        }
        lastByte_ = kept.byte;
        return kept;
    }

    // The kept byte after the one read last, which the next read() returns.
    const KeptByte& peek() {
        if (!peeked_) {
            const std::uint8_t last = lastByte_;
            peek_ = read();
            lastByte_ = last;
            peeked_ = true;
        }
        return peek_;
    }

    // The place of the next byte.
    ScriptPlace here() const { return {offset_, line_, column_ + (utf8Need_ > 0 ? utf8Have_ : 0)}; }

    // Moves past byte `c` and returns its place. A character of UTF-8 text takes one column;
    // each byte of a sequence that turns out invalid takes one of its own.
    ScriptPlace step(std::uint8_t c) {
        if (utf8Need_ > 0) {
            if (c >= utf8Low_ && c <= utf8High_) {
                const ScriptPlace place{offset_++, line_, column_};
                utf8Low_ = 0x80;
                utf8High_ = 0xBF;
                ++utf8Have_;
                if (--utf8Need_ == 0) ++column_;
                return place;
            }
            column_ += utf8Have_;
            utf8Need_ = 0;
        }
        const ScriptPlace place{offset_++, line_, column_};
        if (c < 0x80) {
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else {
                ++column_;
            }
            return place;
        }
        utf8Have_ = 1;
        utf8Low_ = 0x80;
        utf8High_ = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            utf8Need_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            utf8Need_ = 2;
            if (c == 0xE0) utf8Low_ = 0xA0;
            if (c == 0xED) utf8High_ = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            utf8Need_ = 3;
            if (c == 0xF0) utf8Low_ = 0x90;
            if (c == 0xF4) utf8High_ = 0x8F;
        } else {
            ++column_;  // never valid in UTF-8
        }
        return place;
    }

    // A byte the command passes over: a trigger there does not run.
    void passOver(const KeptByte& kept) {
        if (!isTrigger(kept.byte)) return;
        const std::uint8_t after = peek().byte;
        if (after == '(' || isNumberByte(after)) {
            Warning& warning =
                warn(WarningKind::TriggerSkipped, kept.place,
                     letter(kept.byte) + " is passed over by " + letter(command_.trigger.byte) +
                         " before its number, and does not run");
            warning.trigger = kept.byte;
            warning.byte = command_.trigger.byte;
        }
    }

    // The command whose trigger was just read: the bytes it passes over, then its numbers.
    void runCommand() {
        const CommandRule& rule = command_.rule;
        int skipped = rule.skipped;
        if (rule.endsAfterTrigger != 0) {
            const KeptByte first = read();
            if (first.byte == rule.endsAfterTrigger) return;
            passOver(first);
            --skipped;
        }
        for (int i = 0; i < skipped; ++i) passOver(read());
        for (int i = 0; i < rule.numbers; ++i) {
            const std::uint8_t before = lastByte_;
            command_.numbers[i] = readNumber(read(), before, i);
            command_.numberCount = i + 1;
        }
        const auto& n = command_.numbers;
        switch (rule.command) {
            case Command::Move: turtle_.move(n[0], surface_); break;
            case Command::TurnRight: turtle_.turnRight(n[0]); break;
            case Command::TurnLeft: turtle_.turnLeft(n[0]); break;
            case Command::SetPen:
                turtle_.setPen(n[0], surface_);
                penEverDown_ = penEverDown_ || n[0] > 0;
                break;
            case Command::SetColor:
                turtle_.setColor(n[0], n[1], n[2], surface_);
                color_ = colorFromParts(n[0], n[1], n[2]);
                break;
            case Command::None: break;
        }
    }

    // The number whose first byte is `start` (the byte before it in the working copy:
    // `before`), read as the interpreter reads it, with what it reveals.
    std::int32_t readNumber(const KeptByte& start, std::uint8_t before, int part) {
        std::uint32_t value = 0;
        std::uint64_t magnitude = 0;  // stops growing once past the 32-bit range
        bool negative = false;
        std::optional<KeptByte> dropped;  // the first number byte with a dropped byte before
        std::string written;
        KeptByte kept = start;
        for (bool first = true; isNumberByte(kept.byte); first = false) {
            if (!first && kept.droppedBefore && !dropped) dropped = kept;
            if (written.size() < kMostWrittenDigits) written.push_back(char(kept.byte));
            if (kept.byte == '-') {
                negative = true;
            } else {
                const unsigned digit = kept.byte - '0';
                value = value * 10u + digit;
                if (magnitude <= 0xFFFFFFFFu) magnitude = magnitude * 10u + digit;
            }
            kept = read();
        }
        const auto number = std::int32_t(negative ? 0u - value : value);

        const std::uint8_t trigger = command_.trigger.byte;
        const Command command = command_.rule.command;
        const ScriptPlace& place = command_.trigger.place;
        if (!isNumberByte(start.byte)) {
            Warning& warning =
                warn(WarningKind::NoNumber, place,
                     letter(trigger) + " finds " + byteText(start.byte) +
                         " where its number should start: " + zeroEffect(command, part));
            warning.byte = start.byte;
            describe(warning, trigger, part, 0);
        } else if (isNumberByte(before)) {
            describe(
                warn(WarningKind::NumberCut, place,
                     letter(trigger) + " passes over " + std::to_string(command_.rule.skipped) +
                         " bytes and starts its number inside the digits, after " +
                         byteText(before) + ": it reads " + std::to_string(number)),
                trigger, part, number);
        }
        if (dropped) {
            Warning& warning =
                warn(WarningKind::DroppedInNumber, dropped->droppedPlace,
                     byteText(dropped->dropped) + " inside a number is dropped: the number reads " +
                         std::to_string(number));
            describe(warning, trigger, part, number);
            warning.byte = dropped->dropped;
        }
        if (isTrigger(kept.byte)) {
            Warning& warning = warn(
                WarningKind::TriggerEndsNumber, kept.place,
                letter(kept.byte) + " ends the number of " + letter(trigger) + " and does not run");
            describe(warning, kept.byte, part, number);
            warning.byte = trigger;
        }
        if (command == Command::SetColor) {
            if (magnitude > 255 || (negative && magnitude != 0)) {
                const std::int32_t counted = number & 0xFF;
                describe(warn(WarningKind::ColorWraps, place,
                              std::string("the ") + colorPartName(part) + " part " + written +
                                  " is outside 0..255: it counts as " + std::to_string(counted)),
                         trigger, part, counted)
                    .written = written;
            }
        } else if (magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu)) {
            describe(warn(WarningKind::NumberWraps, place,
                          written + " is outside the 32-bit range: it wraps to " +
                              std::to_string(number)),
                     trigger, part, number)
                .written = written;
        }
        return number;
    }

    static Warning& describe(Warning& warning, std::uint8_t trigger, int part, std::int64_t value) {
        warning.trigger = trigger;
        warning.part = part;
        warning.value = value;
        return warning;
    }

    ByteSource& source_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* limit_ = nullptr;

    // The place of the next byte; a UTF-8 sequence under way has its first byte at column_.
    std::uint64_t offset_ = 0;
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 1;
    int utf8Need_ = 0;  // continuation bytes still to come
    int utf8Have_ = 0;  // bytes of the sequence so far
    std::uint8_t utf8Low_ = 0x80;
    std::uint8_t utf8High_ = 0xBF;

    std::uint8_t upperCase_ = 0;  // an upper-case trigger letter read last
    ScriptPlace upperCasePlace_;

    bool peeked_ = false;
    KeptByte peek_;
    std::uint8_t lastByte_ = 0;  // the kept byte read last

    bool capturing_ = false;
    std::string capture_;
    std::uint64_t captureLength_ = 0;

    bool started_ = false;
    bool ended_ = false;
    Running command_;
    std::vector<Warning> pending_;

    Turtle turtle_;
    LineCatcher surface_;
    std::optional<std::uint32_t> color_;
    std::uint64_t count_ = 0;
    std::uint64_t linesDrawn_ = 0;
    std::uint64_t linesOutside_ = 0;
    ScriptPlace firstOutside_;
    bool penEverDown_ = false;
};

Explainer::Explainer(ByteSource& script) : impl_(std::make_unique<Impl>(script)) {}
Explainer::~Explainer() = default;

bool Explainer::next(ExplainedCommand& out, DrawingSurface& surface) {
    return impl_->next(out, surface);
}

std::vector<Warning> Explainer::finish(DrawingSurface& surface) { return impl_->finish(surface); }

const TurtleState& Explainer::turtle() const { return impl_->turtle(); }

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
