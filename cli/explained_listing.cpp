#include "cli/explained_listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace zelva {

namespace {

// The length of the valid UTF-8 sequence that starts at `bytes[0]`, or 0 when there is none.
std::size_t utf8Length(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (at(i) < low || at(i) > high) return 0;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// The code point of the valid UTF-8 sequence of `length` bytes (2 to 4) at the start of `bytes`.
char32_t codePointOf(std::string_view bytes, std::size_t length) {
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    char32_t point = at(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) point = (point << 6) | (at(i) & 0x3Fu);
    return point;
}

// Characters that are valid text, yet a terminal acts on instead of showing: the C1 controls
// (U+0085 moves to the next line, U+009B starts a control sequence) and the bidirectional
// embeddings, overrides and isolates, which turn around how the rest of the line reads.
bool terminalActsOn(char32_t point) {
    return (point >= 0x80 && point <= 0x9F) || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

// A cursor into room made sure of beforehand (see the bounds below): a listing line is built of
// a dozen numbers and as many short pieces, and each std::string append checked its room and
// called memcpy, which cost more than all the rest of the explaining.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPowersOfTen[20] = {1u,
                                            10u,
                                            100u,
                                            1000u,
                                            10000u,
                                            100000u,
                                            1000000u,
                                            10000000u,
                                            100000000u,
                                            1000000000u,
                                            10000000000u,
                                            100000000000u,
                                            1000000000000u,
                                            10000000000000u,
                                            100000000000000u,
                                            1000000000000000u,
                                            10000000000000000u,
                                            100000000000000000u,
                                            1000000000000000000u,
                                            10000000000000000000u};

constexpr auto kHexPairs = [] {
    std::array<char, 512> pairs{};
    constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 256; ++i) {
        pairs[std::size_t(2 * i)] = kHex[i >> 4];
        pairs[std::size_t(2 * i + 1)] = kHex[i & 15];
    }
    return pairs;
}();

// Bytes a quoted string shows as they are: printable ASCII but the quote and the backslash.
constexpr auto kShownAsIs = [] {
    std::array<bool, 256> shown{};
    for (int c = 0x20; c < 0x7F; ++c) shown[std::size_t(c)] = c != '"' && c != '\\';
    return shown;
}();

class Cursor {
public:
    explicit Cursor(char* at) : p_(at) {}
    char* end() const { return p_; }

    void put(char c) { *p_++ = c; }
    template <std::size_t N>
    void put(const char (&literal)[N]) {
        std::memcpy(p_, literal, N - 1);
        p_ += N - 1;
    }
    void put(std::string_view text) {
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
    }
    // Two digits at a time from a table, written from the number's end: a third of the time
    // std::to_chars takes for the short numbers of a listing.
    void number(std::unsigned_integral auto value) {
        std::uint64_t v = value;
        // The digits from the bits: 1233 / 4096 is just above log10(2).
        const auto guess = unsigned((64 - std::countl_zero(v | 1)) * 1233) >> 12;
        const std::size_t length = guess + ((v | 1) >= kPowersOfTen[guess]);
        char* d = p_ + length;
        while (v >= 0xFFFFFFFFu) {
            d -= 2;
            std::memcpy(d, kDigitPairs + 2 * (v % 100), 2);
            v /= 100;
        }
        // Most numbers fit in 32 bits, where dividing costs less.
        auto low = static_cast<std::uint32_t>(v);
        while (low >= 100) {
            d -= 2;
            std::memcpy(d, kDigitPairs + 2 * (low % 100), 2);
            low /= 100;
        }
        v = low;
        if (v >= 10) {
            std::memcpy(d - 2, kDigitPairs + 2 * v, 2);
        } else {
            d[-1] = char('0' + v);
        }
        p_ += length;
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
    // A colour as "0xBBGGRR", a byte at a time.
    void color(std::uint32_t bgr) {
        put("0x");
        for (int shift = 16; shift >= 0; shift -= 8) {
            std::memcpy(p_, kHexPairs.data() + 2 * ((bgr >> shift) & 0xFF), 2);
            p_ += 2;
        }
    }

private:
    char* p_;
};

// The most a piece takes: a number, a byte of a quoted string (escaped as "\udcff" at most),
// and everything in a command's line but its bytes and warnings.
constexpr std::size_t kNumberRoom = 24;
constexpr std::size_t kByteRoom = 6;
constexpr std::size_t kCommandRoom = 40 * kNumberRoom;
constexpr std::size_t kWarningRoom = 6 * kNumberRoom + 64;

std::size_t warningsRoom(const std::vector<Warning>& warnings) {
    std::size_t room = 0;
    for (const Warning& warning : warnings) room += kWarningRoom + kByteRoom * warning.text.size();
    return room;
}

// The bytes between double quotes, C escapes for what is not printable text: a listing goes
// to a terminal, and a script's bytes must not steer it. Controls that are valid UTF-8 get the
// escape of a universal character name ("\u202e"), every other byte that is not text "\xNN".
void putQuotedBytes(Cursor& out, std::string_view bytes) {
    out.put('"');
    // Most commands are written in printable ASCII alone: shown as they are, at one go.
    std::size_t plain = 0;
    while (plain < bytes.size() && kShownAsIs[static_cast<std::uint8_t>(bytes[plain])]) ++plain;
    out.put(bytes.substr(0, plain));
    bytes.remove_prefix(plain);
    while (!bytes.empty()) {
        const auto c = static_cast<std::uint8_t>(bytes[0]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') [[likely]] {
            out.put(char(c));
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8Length(bytes);
        if (c == '"' || c == '\\') {
            out.put('\\');
            out.put(char(c));
        } else if (c == '\n') {
            out.put("\\n");
        } else if (c == '\r') {
            out.put("\\r");
        } else if (c == '\t') {
            out.put("\\t");
        } else if (length > 1) {
            const char32_t point = codePointOf(bytes, length);
            if (terminalActsOn(point)) {
                out.hex("\\u", point, 4);
            } else {
                out.put(bytes.substr(0, length));
            }
            bytes.remove_prefix(length);
            continue;
        } else {
            out.hex("\\x", c, 2);
        }
        bytes.remove_prefix(1);
    }
    out.put('"');
}

void putJsonString(Cursor& out, std::string_view bytes) {
    out.put('"');
    std::size_t plain = 0;
    while (plain < bytes.size() && kShownAsIs[static_cast<std::uint8_t>(bytes[plain])]) ++plain;
    out.put(bytes.substr(0, plain));
    bytes.remove_prefix(plain);
    while (!bytes.empty()) {
        const auto c = static_cast<std::uint8_t>(bytes[0]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') [[likely]] {
            out.put(char(c));
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8Length(bytes);
        if (c == '"' || c == '\\') {
            out.put('\\');
            out.put(char(c));
        } else if (c == '\n') {
            out.put("\\n");
        } else if (c == '\r') {
            out.put("\\r");
        } else if (c == '\t') {
            out.put("\\t");
        } else if (c < 0x20 || c == 0x7F) {
            out.hex("\\u", c, 4);
        } else if (length == 0) {
            out.hex("\\u", 0xDC00u + c, 4);
        } else {
            out.put(bytes.substr(0, length));
            bytes.remove_prefix(length);
            continue;
        }
        bytes.remove_prefix(1);
    }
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
void putPoint(Cursor& out, std::int32_t x, std::int32_t y, bool json) {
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
    out.put(std::string_view(commandName(command.command)));
    for (int i = 0; i < command.numberCount; ++i) {
        out.put(' ');
        out.number(command.numbers[std::size_t(i)]);
    }
    if (command.command == Command::TurnRight && command.numberCount == 0) out.put(" none (ho)");
    const TurtleState& after = command.after;
    out.put(" -> at ");
    putPoint(out, clientX(after.posX), clientY(after.posY), false);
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
        putTextPlace(out, warning.place);
        out.put(" warning: ");
        out.put(warning.text);
    }
    out.put('\n');
}

void putTextWarning(Cursor& out, const Warning& warning) {
    putTextPlace(out, warning.place);
    out.put(" warning: ");
    out.put(warning.text);
    out.put('\n');
}

void putJsonCommand(Cursor& out, const ExplainedCommand& command) {
    out.put("{\"type\":\"command\",\"index\":");
    out.number(command.index);
    out.put(',');
    putJsonPlace(out, command.trigger);
    out.put(",\"command\":\"");
    out.put(std::string_view(commandName(command.command)));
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
    out.number(clientX(after.posX));
    out.put(",\"y\":");
    out.number(clientY(after.posY));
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

std::size_t warningRoom(const Warning& warning) {
    return kWarningRoom + kByteRoom * warning.text.size();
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

const char* warningKindName(WarningKind kind) {
    switch (kind) {
        case WarningKind::NoNumber: return "noNumber";
        case WarningKind::NumberCut: return "numberCut";
        case WarningKind::DroppedInNumber: return "droppedInNumber";
        case WarningKind::TriggerSkipped: return "triggerSkipped";
        case WarningKind::TriggerEndsNumber: return "triggerEndsNumber";
        case WarningKind::ColorWraps: return "colorWraps";
        case WarningKind::NumberWraps: return "numberWraps";
        case WarningKind::FirstByteTrigger: return "firstByteTrigger";
        case WarningKind::UpperCaseTrigger: return "upperCaseTrigger";
        case WarningKind::NothingDrawn: return "nothingDrawn";
        case WarningKind::LinesOutside: return "linesOutside";
    }
    return "unknown";
}

}  // namespace zelva
