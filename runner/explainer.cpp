#include "runner/explainer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "runner/byte_source.h"
#include "runner/drawing_surface.h"
#include "runner/quiet_bytes.h"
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

}  // namespace

class Explainer::Impl {
public:
    explicit Impl(ByteSource& source) : source_(source) {
        capture_.reserve(ExplainedCommand::kMaxBytes);
    }

    bool next(ExplainedCommand& out, DrawingSurface& surface) {
        if (!runNext(surface)) return false;
        describe(out);
        return true;
    }

    bool nextWithWarnings(ExplainedCommand& out, DrawingSurface& surface) {
        while (runNext(surface)) {
            if (!pending_.empty()) {
                describe(out);
                return true;
            }
        }
        return false;
    }

    // Runs the next command; false at the end.
    bool runNext(DrawingSurface& surface) {
        if (ended_) return false;
        if (!started_) {
            started_ = true;
            const std::uint8_t first = read();  // never dispatched
            if (isTrigger(first)) {
                warn(WarningKind::FirstByteTrigger, kept_.place,
                     letter(first) + " is the first byte of the working copy, which never runs")
                    .trigger = first;
            }
        }
        std::uint8_t trigger;
        do {
            if (next_ < limit_ && isTrigger(*next_) && !peeked_ && utf8Need_ == 0 &&
                upperCase_ == 0) {
                // Right after a command, the next one, as a script of commands goes on.
                trigger = *next_++;
                kept_.byte = trigger;
                kept_.place = {offset_++, line_, column_++};
                kept_.afterDropped = false;
                break;
            }
            trigger = read(true);
            if (trigger == kEndCode) {
                ended_ = true;
                return false;
            }
        } while (!isTrigger(trigger));
        surface_.next = &surface;
        surface_.drew = false;
        command_.rule = kCommandRules[trigger];
        command_.trigger = trigger;
        command_.place = kept_.place;
        command_.numberCount = 0;
        command_.numbers = {};
        if (!runPlainCommand()) {
            plainBytes_ = nullptr;
            capture_.assign(1, char(trigger));
            captureLength_ = 1;
            capturing_ = true;
            runCommand();
            capturing_ = false;
        }
        ++count_;
        if (surface_.drew) {
            ++linesDrawn_;
            if (whollyOutside(surface_.line, turtle_.state().penWidth) && linesOutside_++ == 0) {
                firstOutside_ = command_.place;
            }
        }
        return true;
    }

    // Describes the command just run, and hands over its warnings.
    void describe(ExplainedCommand& out) {
        out.index = count_;
        out.command = command_.rule.command;
        out.trigger = command_.place;
        if (plainBytes_) {
            out.bytes.assign(reinterpret_cast<const char*>(plainBytes_), captureLength_);
        } else {
            out.bytes.assign(capture_);
        }
        out.bytesCut = captureLength_ > out.bytes.size();
        out.length = captureLength_;
        out.numberCount = command_.numberCount;
        out.numbers = command_.numbers;
        out.after = turtle_.state();
        out.color = color_;
        out.line.reset();
        if (surface_.drew) out.line = surface_.line;
        if (pending_.size() > 1) {
            std::stable_sort(
                pending_.begin(), pending_.end(),
                [](const Warning& a, const Warning& b) { return a.place.offset < b.place.offset; });
        }
        out.warnings.swap(pending_);
        pending_.clear();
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
        std::uint8_t trigger = 0;
        ScriptPlace place;
        int numberCount = 0;
        std::array<std::int32_t, kMostNumbers> numbers{};
    };

    // What is known of the kept byte read last: where it stood, and the first byte the
    // cleaning dropped between it and the kept byte before it, if any.
    struct Kept {
        std::uint8_t byte = 0;
        ScriptPlace place;
        bool afterDropped = false;
        std::uint8_t dropped = 0;
        ScriptPlace droppedPlace;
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

    // The next kept byte of the script, or kEndCode past its end; what is known of it goes to
    // kept_. Keeps the place of every byte up to it, and what the command under way consumed.
    // `seeking`: between commands, where only triggers and slips matter.
    std::uint8_t read(bool seeking = false) {
        if (peeked_) {
            peeked_ = false;
            kept_ = peek_;
            return kept_.byte;
        }
        bool dropped = false;
        for (;;) {
            if (next_ == limit_) {
                const auto bytes = source_.refill();
                if (bytes.empty()) {
                    kept_.byte = kEndCode;
                    kept_.place = here();
                    kept_.afterDropped = false;
                    return kEndCode;
                }
                next_ = bytes.data();
                limit_ = next_ + bytes.size();
            }
            if (seeking) {
                passOverQuietBytes();
                if (next_ == limit_) continue;
            }
            const std::uint8_t c = *next_++;
            if (capturing_) {
                ++captureLength_;
                if (capture_.size() < ExplainedCommand::kMaxBytes) capture_.push_back(char(c));
            }
            if (upperCase_ != 0) [[unlikely]] {
                if (c == '(') {
                    warn(WarningKind::UpperCaseTrigger, upperCasePlace_,
                         letter(upperCase_) +
                             " is upper case, which the cleaning drops: no command runs here")
                        .trigger = upperCase_;
                }
                upperCase_ = 0;
            }
            if (kKeptBytes[c] && utf8Need_ == 0) [[likely]] {
                kept_.byte = c;
                kept_.place.offset = offset_++;
                kept_.place.line = line_;
                kept_.place.column = column_++;
                kept_.afterDropped = dropped;
                return c;
            }
            const ScriptPlace place = step(c);
            if (kKeptBytes[c]) {
                kept_.byte = c;
                kept_.place = place;
                kept_.afterDropped = dropped;
                return c;
            }
            if (isUpperCaseTrigger(c)) {
                upperCase_ = c;
                upperCasePlace_ = place;
            }
            if (!dropped) {
                dropped = true;
                kept_.dropped = c;
                kept_.droppedPlace = place;
            }
        }
    }

    // Between commands, passes over the bytes that need no look of their own (see
    // quietRun()): most text that is not commands goes by here, with only its line breaks
    // counted. The last byte at hand is left to read(), which knows what follows it.
    void passOverQuietBytes() {
        if (peeked_ || utf8Need_ > 0 || upperCase_ != 0 || limit_ - next_ < 2) return;
        const QuietRun run = quietRun(next_, std::size_t(limit_ - next_ - 1));
        if (run.lineBreaks > 0) {
            line_ += run.lineBreaks;
            column_ = 1 + run.afterBreak;
        } else {
            column_ += run.length;
        }
        offset_ += run.length;
        next_ += run.length;
    }

    // The kept byte after the one read last, which the next read() returns.
    std::uint8_t peek() {
        if (!peeked_) {
            const Kept current = kept_;
            read();
            peek_ = kept_;
            kept_ = current;
            peeked_ = true;
        }
        return peek_.byte;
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

    // Most commands are written plainly: all their bytes are at hand, kept by the cleaning and
    // ASCII, and nothing in them calls for a warning. Such a command is read straight from the
    // span, with no look at each byte's place: its bytes are all on the trigger's line, one
    // column each. False, with nothing consumed, for any other command.
    bool runPlainCommand() {
        constexpr std::ptrdiff_t kAtHand = 2 * ExplainedCommand::kMaxBytes;
        if (peeked_ || utf8Need_ > 0 || upperCase_ != 0 || limit_ - next_ < kAtHand) return false;
        const CommandRule& rule = command_.rule;
        const std::uint8_t* p = next_;
        if (rule.endsAfterTrigger != 0 && *p == rule.endsAfterTrigger) {
            ++p;
            return commitPlainCommand(p);
        }
        for (int i = 0; i < rule.skipped; ++i, ++p) {
            if (!kKeptBytes[*p] || isTrigger(*p)) return false;
        }
        for (int i = 0; i < rule.numbers; ++i) {
            // A number of at most 9 digits after a byte that is not part of one, ended by a
            // kept byte that is no trigger, and within range.
            if (isNumberByte(p[-1]) || !isNumberByte(*p)) return false;
            std::uint32_t value = 0;
            bool negative = false;
            int digits = 0;
            for (; isNumberByte(*p); ++p) {
                if (p - next_ >= std::ptrdiff_t{ExplainedCommand::kMaxBytes}) return false;
                if (*p == '-') {
                    negative = true;
                } else {
                    value = value * 10u + unsigned(*p - '0');
                    if (++digits > 9) return false;
                }
            }
            if (!kKeptBytes[*p] || isTrigger(*p)) return false;
            if (rule.command == Command::SetColor && (value > 255 || (negative && value != 0))) {
                return false;
            }
            command_.numbers[i] = std::int32_t(negative ? 0u - value : value);
            ++p;
        }
        command_.numberCount = rule.numbers;
        if (!commitPlainCommand(p)) return false;
        apply();
        return true;
    }

    // Takes the bytes from the trigger to `end` as the plain command's.
    bool commitPlainCommand(const std::uint8_t* end) {
        const auto length = std::uint64_t(end - next_);
        // The bytes stay at hand until the next refill, which comes after describe().
        plainBytes_ = next_ - 1;
        captureLength_ = length + 1;
        kept_.byte = end[-1];
        kept_.place = {offset_ + length - 1, line_, column_ + length - 1};
        kept_.afterDropped = false;
        offset_ += length;
        column_ += length;
        next_ = end;
        return true;
    }

    // The byte the command just read, which it passes over: a trigger there does not run.
    void passOver(std::uint8_t byte) {
        if (!isTrigger(byte)) return;
        const ScriptPlace place = kept_.place;
        const std::uint8_t after = peek();
        if (after == '(' || isNumberByte(after)) {
            Warning& warning =
                warn(WarningKind::TriggerSkipped, place,
                     letter(byte) + " is passed over by " + letter(command_.trigger) +
                         " before its number, and does not run");
            warning.trigger = byte;
            warning.byte = command_.trigger;
        }
    }

    // The command whose trigger was just read: the bytes it passes over, then its numbers.
    void runCommand() {
        const CommandRule& rule = command_.rule;
        int skipped = rule.skipped;
        std::uint8_t last = command_.trigger;
        if (rule.endsAfterTrigger != 0) {
            last = read();
            if (last == rule.endsAfterTrigger) return;
            passOver(last);
            --skipped;
        }
        for (int i = 0; i < skipped; ++i) {
            last = read();
            passOver(last);
        }
        for (int i = 0; i < rule.numbers; ++i) {
            const std::uint8_t start = read();
            command_.numbers[i] = readNumber(start, last, i);
            command_.numberCount = i + 1;
            last = kept_.byte;
        }
        apply();
    }

    // Runs the command read into command_.
    void apply() {
        const auto& n = command_.numbers;
        switch (command_.rule.command) {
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

    // The number whose first byte, `start`, was just read (the kept byte before it: `before`),
    // read as the interpreter reads it, with what it reveals. Leaves the byte that ended it
    // in kept_.
    std::int32_t readNumber(std::uint8_t start, std::uint8_t before, int part) {
        std::uint32_t value = 0;
        std::uint64_t magnitude = 0;  // stops growing once past the 32-bit range
        bool negative = false;
        bool dropped = false;  // a dropped byte between two bytes of the number
        std::uint8_t droppedByte = 0;
        ScriptPlace droppedPlace;
        std::size_t length = 0;
        for (std::uint8_t c = start; isNumberByte(c); c = read()) {
            if (length > 0 && kept_.afterDropped && !dropped) [[unlikely]] {
                dropped = true;
                droppedByte = kept_.dropped;
                droppedPlace = kept_.droppedPlace;
            }
            if (length < kMostWrittenDigits) written_[length] = char(c);
            ++length;
            if (c == '-') {
                negative = true;
            } else {
                const unsigned digit = c - '0';
                value = value * 10u + digit;
                if (magnitude <= 0xFFFFFFFFu) magnitude = magnitude * 10u + digit;
            }
        }
        const auto number = std::int32_t(negative ? 0u - value : value);
        const bool colorPart = command_.rule.command == Command::SetColor;
        const bool wraps = colorPart ? magnitude > 255 || (negative && magnitude != 0)
                                     : magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu);
        if (length > 0 && !isNumberByte(before) && !dropped && !isTrigger(kept_.byte) && !wraps)
            [[likely]] {
            return number;
        }
        explainNumber(start, before, part, number, dropped, droppedByte, droppedPlace, wraps,
                      std::string(written_.data(), std::min(length, kMostWrittenDigits)) +
                          (length > kMostWrittenDigits ? "..." : ""));
        return number;
    }

    // The warnings about a number just read (see readNumber()).
    void explainNumber(std::uint8_t start, std::uint8_t before, int part, std::int32_t number,
                       bool dropped, std::uint8_t droppedByte, const ScriptPlace& droppedPlace,
                       bool wraps, const std::string& written) {
        const std::uint8_t trigger = command_.trigger;
        const Command command = command_.rule.command;
        const ScriptPlace& place = command_.place;
        if (!isNumberByte(start)) {
            Warning& warning =
                warn(WarningKind::NoNumber, place,
                     letter(trigger) + " finds " + byteText(start) +
                         " where its number should start: " + zeroEffect(command, part));
            warning.byte = start;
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
                warn(WarningKind::DroppedInNumber, droppedPlace,
                     byteText(droppedByte) + " inside a number is dropped: the number reads " +
                         std::to_string(number));
            describe(warning, trigger, part, number);
            warning.byte = droppedByte;
        }
        if (isTrigger(kept_.byte)) {
            Warning& warning = warn(WarningKind::TriggerEndsNumber, kept_.place,
                                    letter(kept_.byte) + " ends the number of " + letter(trigger) +
                                        " and does not run");
            describe(warning, kept_.byte, part, number);
            warning.byte = trigger;
        }
        if (!wraps) return;
        if (command == Command::SetColor) {
            const std::int32_t counted = number & 0xFF;
            describe(warn(WarningKind::ColorWraps, place,
                          std::string("the ") + colorPartName(part) + " part " + written +
                              " is outside 0..255: it counts as " + std::to_string(counted)),
                     trigger, part, counted)
                .written = written;
        } else {
            describe(warn(WarningKind::NumberWraps, place,
                          written + " is outside the 32-bit range: it wraps to " +
                              std::to_string(number)),
                     trigger, part, number)
                .written = written;
        }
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

    Kept kept_;
    bool peeked_ = false;
    Kept peek_;

    bool capturing_ = false;
    const std::uint8_t* plainBytes_ = nullptr;  // a plain command's bytes, in the span
    std::string capture_;
    std::uint64_t captureLength_ = 0;
    std::array<char, kMostWrittenDigits> written_{};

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

bool Explainer::nextWithWarnings(ExplainedCommand& out, DrawingSurface& surface) {
    return impl_->nextWithWarnings(out, surface);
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
