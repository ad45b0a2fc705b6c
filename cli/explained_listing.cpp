#include "cli/explained_listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <type_traits>

#include "runner/diagnostics/warning_kinds.h"
#include "runner/diagnostics/web_color.h"
#include "runner/places/text_quoting.h"

namespace zelva {

namespace {

// The words of each command kind in the listing and its JSON, with their lengths known.
std::string_view nameOf(Command command) {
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

// The client pixel of a turtle coordinate, as clientX() and clientY() give it, without a call
// into the maths library for the rounding: adding and taking away 1.5 * 2^52 rounds a double
// below 2^51 in magnitude to the nearest integer, ties to even, as nearbyint() does.
std::int32_t pixelOf(double position, bool x) {
    if (!(std::fabs(position) < 0x1p51)) return x ? clientX(position) : clientY(position);
    const double shifted = position + 0x1.8p52;
    const auto rounded = std::uint32_t(std::int64_t(shifted - 0x1.8p52));
    return std::int32_t(x ? rounded + 400u : 400u - rounded);
}

// A cursor into room made sure of beforehand (see the bounds below): a listing line is built of
// a dozen numbers and as many short pieces, and each std::string append checked its room and
// called memcpy, which cost more than all the rest of the explaining.
// The four digits of each number below 10,000, leading zeros included, and four bytes to spare
// for a copy of four bytes that starts within the last.
constexpr auto kFourDigits = [] {
    std::array<char, 4 * 10000 + 4> digits{};
    for (int v = 0; v < 10000; ++v) {
        digits[std::size_t(4 * v)] = char('0' + v / 1000);
        digits[std::size_t(4 * v + 1)] = char('0' + v / 100 % 10);
        digits[std::size_t(4 * v + 2)] = char('0' + v / 10 % 10);
        digits[std::size_t(4 * v + 3)] = char('0' + v % 10);
    }
    return digits;
}();

constexpr auto kDigitCount = [] {
    std::array<std::uint8_t, 10000> counts{};
    for (int v = 0; v < 10000; ++v)
        counts[std::size_t(v)] = std::uint8_t(v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4);
    return counts;
}();

class Cursor {
public:
    explicit Cursor(char* at) : p_(at) {}
    char* end() const { return p_; }

    void put(char c) { *p_++ = c; }
    // Below 10,000, without leading zeros; four bytes are written, the number's and after it.
    void shortNumber(unsigned v) {
        const unsigned length = kDigitCount[v];
        std::memcpy(p_, kFourDigits.data() + 4 * v + 4 - length, 4);
        p_ += length;
    }
    void fourDigits(unsigned v) {
        std::memcpy(p_, kFourDigits.data() + 4 * v, 4);
        p_ += 4;
    }
    template <std::size_t N>
    void put(const char (&literal)[N]) {
        std::memcpy(p_, literal, N - 1);
        p_ += N - 1;
    }
    void put(std::string_view text) {
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
    }
    // `bytes` quoted in `style` (text_quoting.h), at most kByteRoom bytes each.
    void quoted(std::string_view bytes, Quoting style) { p_ = putQuoted(p_, bytes, style); }
    // Numbers below 10,000 at one go from a table of their four digits, larger ones four
    // digits at a time: most numbers of a listing are short, and a listing line holds a dozen.
    void number(std::unsigned_integral auto value) {
        std::uint64_t v = value;
        if (v < 10000) return shortNumber(unsigned(v));
        if (v < 100000000) {
            shortNumber(unsigned(v / 10000));
            fourDigits(unsigned(v % 10000));
            return;
        }
        if (v < 10000000000000000u) {
            number(v / 100000000);
            const auto low = unsigned(v % 100000000);
            fourDigits(low / 10000);
            fourDigits(low % 10000);
            return;
        }
        shortNumber(unsigned(v / 10000000000000000u));
        v %= 10000000000000000u;
        for (std::uint64_t power = 1000000000000u; power > 0; power /= 10000) {
            fourDigits(unsigned(v / power % 10000));
        }
    }
    void number(std::signed_integral auto value) {
        using Unsigned = std::make_unsigned_t<decltype(value)>;
        if (value < 0) {
            *p_++ = '-';
            number(Unsigned(Unsigned(0) - Unsigned(value)));
        } else {
            number(Unsigned(value));
        }
    }
    void hex(const char* prefix, unsigned value, int digits) {
        constexpr char kHex[] = "0123456789abcdef";
        while (*prefix) *p_++ = *prefix++;
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            *p_++ = kHex[(value >> shift) & 0xF];
    }
    void color(std::uint32_t bgr) { p_ = writeWebColor(p_, bgr); }

private:
    char* p_;
};

// The most a piece takes: a number, a byte of a quoted string (escaped as "\udcff" at most),
// and everything in a command's line but its bytes and warnings.
constexpr std::size_t kNumberRoom = 24;
constexpr std::size_t kByteRoom = kMostQuotedPerByte;
constexpr std::size_t kCommandRoom = 40 * kNumberRoom;
constexpr std::size_t kWarningRoom = 6 * kNumberRoom + 64;

// A warning with its advice, notes and fix-its.
std::size_t warningRoom(const Warning& warning) {
    std::size_t room = kWarningRoom + kByteRoom * (warning.text.size() + warning.advice.size());
    for (const Warning& note : warning.notes) room += warningRoom(note);
    for (const FixIt& fix : warning.fixes) room += kWarningRoom + kByteRoom * fix.text.size();
    return room;
}

std::size_t warningsRoom(const std::vector<Warning>& warnings) {
    std::size_t room = 0;
    for (const Warning& warning : warnings) room += warningRoom(warning);
    return room;
}

// The bytes between double quotes: a listing goes to a terminal, and a script's bytes must not
// steer it.
void putQuotedBytes(Cursor& out, std::string_view bytes) {
    out.put('"');
    out.quoted(bytes, Quoting::CString);
    out.put('"');
}

void putJsonString(Cursor& out, std::string_view bytes) {
    out.put('"');
    out.quoted(bytes, Quoting::Json);
    out.put('"');
}

void putTextPlace(Cursor& out, const ScriptPlace& place) {
    out.number(place.line);
    out.put(':');
    out.number(place.column);
}

void putColor(Cursor& out, const std::optional<std::uint32_t>& color, bool json) {
    if (!color) {
        if (json) {
            out.put("null");
        } else {
            out.put("unset");
        }
        return;
    }
    if (json) out.put('"');
    out.color(*color);
    if (json) out.put('"');
}

void putJsonPlace(Cursor& out, const ScriptPlace& place) {
    out.put("\"line\":");
    out.number(place.line);
    out.put(",\"column\":");
    out.number(place.column);
    out.put(",\"offset\":");
    out.number(place.offset);
}

// "X,Y", or "[X,Y]" for JSON.
inline void putPoint(Cursor& out, std::int32_t x, std::int32_t y, bool json) {
    if (json) out.put('[');
    out.number(x);
    out.put(',');
    out.number(y);
    if (json) out.put(']');
}

void putJsonWarningFields(Cursor& out, const Warning& warning) {
    putJsonPlace(out, warning.place);
    out.put(",\"kind\":\"");
    out.put(std::string_view(warningKindName(warning.kind)));
    out.put("\",\"text\":");
    putJsonString(out, warning.text);
    if (kindRow(warning.kind).noteOnly) return;
    out.put(",\"advice\":");
    putJsonString(out, warning.advice);
    out.put(",\"notes\":[");
    for (std::size_t i = 0; i < warning.notes.size(); ++i) {
        if (i > 0) out.put(',');
        out.put('{');
        putJsonPlace(out, warning.notes[i].place);
        out.put(",\"kind\":\"");
        out.put(std::string_view(warningKindName(warning.notes[i].kind)));
        out.put("\",\"text\":");
        putJsonString(out, warning.notes[i].text);
        out.put('}');
    }
    out.put("],\"fixIts\":[");
    for (std::size_t i = 0; i < warning.fixes.size(); ++i) {
        const FixIt& fix = warning.fixes[i];
        if (i > 0) out.put(',');
        out.put("{\"from\":{");
        putJsonPlace(out, fix.fromPlace);
        out.put("},\"to\":{");
        putJsonPlace(out, fix.toPlace);
        out.put("},\"text\":");
        putJsonString(out, fix.text);
        out.put('}');
    }
    out.put(']');
}

// "; LINE:COL warning: TEXT; ADVICE", and "; LINE:COL note: TEXT" for each note.
void putTextWarningAndNotes(Cursor& out, const Warning& warning) {
    putTextPlace(out, warning.place);
    out.put(" warning: ");
    out.quoted(warning.text, Quoting::Message);
    if (!warning.advice.empty()) {
        out.put("; ");
        out.quoted(warning.advice, Quoting::Message);
    }
    for (const Warning& note : warning.notes) {
        out.put("; ");
        putTextPlace(out, note.place);
        out.put(" note: ");
        out.quoted(note.text, Quoting::Message);
    }
}

void putTextCommand(Cursor& out, const ExplainedCommand& command) {
    putTextPlace(out, command.trigger);
    out.put(" #");
    out.number(command.index);
    out.put(' ');
    putQuotedBytes(out, command.bytes);
    if (command.bytesCut) {
        out.put("... (");
        out.number(command.length);
        out.put(" bytes)");
    }
    out.put(' ');
    out.put(nameOf(command.command));
    // A colour's parts by name, in the order the script gives them.
    constexpr std::string_view kPartNames[] = {" blue ", " green ", " red "};
    const bool colour = command.command == Command::SetColor;
    for (int i = 0; i < command.numberCount; ++i) {
        out.put(colour && i < 3 ? kPartNames[i] : std::string_view(" "));
        out.number(command.numbers[std::size_t(i)]);
    }
    if (command.command == Command::TurnRight && command.numberCount == 0) out.put(" none (ho)");
    const TurtleState& after = command.after;
    out.put(" -> at ");
    putPoint(out, pixelOf(after.posX, true), pixelOf(after.posY, false), false);
    out.put(" heading ");
    out.number(after.heading);
    out.put(" pen ");
    out.number(after.penWidth);
    out.put(" colour ");
    putColor(out, command.color, false);
    if (command.line) {
        const DrawnLine& line = *command.line;
        out.put(" line ");
        putPoint(out, line.fromX, line.fromY, false);
        out.put(" to ");
        putPoint(out, line.toX, line.toY, false);
    }
    for (const Warning& warning : command.warnings) {
        out.put("; ");
        putTextWarningAndNotes(out, warning);
    }
    out.put('\n');
}

void putTextWarning(Cursor& out, const Warning& warning) {
    putTextWarningAndNotes(out, warning);
    out.put('\n');
}

void putJsonCommand(Cursor& out, const ExplainedCommand& command) {
    out.put("{\"type\":\"command\",\"index\":");
    out.number(command.index);
    out.put(',');
    putJsonPlace(out, command.trigger);
    out.put(",\"command\":\"");
    out.put(nameOf(command.command));
    out.put("\",\"bytes\":");
    putJsonString(out, command.bytes);
    if (command.bytesCut) {
        out.put(",\"bytesCut\":true");
    } else {
        out.put(",\"bytesCut\":false");
    }
    out.put(",\"length\":");
    out.number(command.length);
    out.put(",\"numbers\":[");
    for (int i = 0; i < command.numberCount; ++i) {
        if (i > 0) out.put(',');
        out.number(command.numbers[std::size_t(i)]);
    }
    const TurtleState& after = command.after;
    out.put("],\"x\":");
    out.number(pixelOf(after.posX, true));
    out.put(",\"y\":");
    out.number(pixelOf(after.posY, false));
    out.put(",\"heading\":");
    out.number(after.heading);
    out.put(",\"pen\":");
    out.number(after.penWidth);
    out.put(",\"colour\":");
    putColor(out, command.color, true);
    out.put(",\"drawn\":");
    if (command.line) {
        const DrawnLine& line = *command.line;
        out.put("{\"from\":");
        putPoint(out, line.fromX, line.fromY, true);
        out.put(",\"to\":");
        putPoint(out, line.toX, line.toY, true);
        out.put('}');
    } else {
        out.put("null");
    }
    out.put(",\"warnings\":[");
    for (std::size_t i = 0; i < command.warnings.size(); ++i) {
        if (i > 0) out.put(',');
        out.put('{');
        putJsonWarningFields(out, command.warnings[i]);
        out.put('}');
    }
    out.put("]}\n");
}

void putJsonWarning(Cursor& out, const Warning& warning) {
    out.put("{\"type\":\"warning\",");
    putJsonWarningFields(out, warning);
    out.put("}\n");
}

std::size_t commandRoom(const ExplainedCommand& command) {
    return kCommandRoom + kByteRoom * command.bytes.size() + warningsRoom(command.warnings);
}

// Appends what `put` writes, in room of `room` bytes, to `out`.
template <class Put>
void appendTo(std::string& out, std::size_t room, Put put) {
    const std::size_t size = out.size();
    out.resize(size + room);
    Cursor cursor(out.data() + size);
    put(cursor);
    out.resize(std::size_t(cursor.end() - out.data()));
}

}  // namespace

char* ListingBuffer::room(std::size_t bytes) {
    if (capacity_ - size_ < bytes) {
        const std::size_t capacity = std::max(2 * capacity_, size_ + bytes);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = capacity;
    }
    return data_.get() + size_;
}

void ListingBuffer::addCommand(const ExplainedCommand& command, bool json) {
    Cursor cursor(room(commandRoom(command)));
    if (json) {
        putJsonCommand(cursor, command);
    } else {
        putTextCommand(cursor, command);
    }
    size_ = std::size_t(cursor.end() - data_.get());
}

void ListingBuffer::addWarning(const Warning& warning, bool json) {
    Cursor cursor(room(warningRoom(warning)));
    if (json) {
        putJsonWarning(cursor, warning);
    } else {
        putTextWarning(cursor, warning);
    }
    size_ = std::size_t(cursor.end() - data_.get());
}

void appendTextCommand(std::string& out, const ExplainedCommand& command) {
    appendTo(out, commandRoom(command), [&](Cursor& c) { putTextCommand(c, command); });
}

void appendTextWarning(std::string& out, const Warning& warning) {
    appendTo(out, warningRoom(warning), [&](Cursor& c) { putTextWarning(c, warning); });
}

void appendJsonCommand(std::string& out, const ExplainedCommand& command) {
    appendTo(out, commandRoom(command), [&](Cursor& c) { putJsonCommand(c, command); });
}

void appendJsonWarning(std::string& out, const Warning& warning) {
    appendTo(out, warningRoom(warning), [&](Cursor& c) { putJsonWarning(c, warning); });
}

void appendJsonString(std::string& out, std::string_view bytes) {
    appendTo(out, 2 + kByteRoom * bytes.size(), [&](Cursor& c) { putJsonString(c, bytes); });
}

}  // namespace zelva
