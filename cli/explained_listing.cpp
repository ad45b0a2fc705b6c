#include "cli/explained_listing.h"

#include <charconv>
#include <concepts>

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

// Numbers by std::to_chars: a listing line holds a dozen, and printf's parsing of a format
// for each cost more than the rest of the explaining.
void appendNumber(std::string& out, std::integral auto value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

void appendByteEscape(std::string& out, const char* prefix, unsigned value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// The bytes between double quotes, C escapes for what is not printable text: a listing goes
// to a terminal, and a script's bytes must not steer it. Controls that are valid UTF-8 get the
// escape of a universal character name ("\u202e"), every other byte that is not text "\xNN".
void appendQuotedBytes(std::string& out, std::string_view bytes) {
    out += '"';
    while (!bytes.empty()) {
        const auto c = static_cast<std::uint8_t>(bytes[0]);
        const std::size_t length = utf8Length(bytes);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (length > 1) {
            const char32_t point = codePointOf(bytes, length);
            if (terminalActsOn(point)) {
                appendByteEscape(out, "\\u", point, 4);
            } else {
                out.append(bytes.substr(0, length));
            }
            bytes.remove_prefix(length);
            continue;
        } else {
            appendByteEscape(out, "\\x", c, 2);
        }
        bytes.remove_prefix(1);
    }
    out += '"';
}

void appendTextPlace(std::string& out, const ScriptPlace& place) {
    appendNumber(out, place.line);
    out += ':';
    appendNumber(out, place.column);
}

void appendColor(std::string& out, const std::optional<std::uint32_t>& color, bool json) {
    if (!color) {
        out += json ? "null" : "unset";
        return;
    }
    if (json) out += '"';
    appendByteEscape(out, "0x", *color, 6);
    if (json) out += '"';
}

void appendJsonPlace(std::string& out, const ScriptPlace& place) {
    out += "\"line\":";
    appendNumber(out, place.line);
    out += ",\"column\":";
    appendNumber(out, place.column);
    out += ",\"offset\":";
    appendNumber(out, place.offset);
}

// "X,Y", or "[X,Y]" for JSON.
void appendPoint(std::string& out, std::int32_t x, std::int32_t y, bool json) {
    if (json) out += '[';
    appendNumber(out, x);
    out += ',';
    appendNumber(out, y);
    if (json) out += ']';
}

void appendJsonWarningFields(std::string& out, const Warning& warning) {
    appendJsonPlace(out, warning.place);
    out += ",\"kind\":\"";
    out += warningKindName(warning.kind);
    out += "\",\"text\":";
    appendJsonString(out, warning.text);
}

}  // namespace

void appendTextCommand(std::string& out, const ExplainedCommand& command) {
    appendTextPlace(out, command.trigger);
    out += " #";
    appendNumber(out, command.index);
    out += ' ';
    appendQuotedBytes(out, command.bytes);
    if (command.bytesCut) {
        out += "... (";
        appendNumber(out, command.length);
        out += " bytes)";
    }
    out += ' ';
    out += commandName(command.command);
    for (int i = 0; i < command.numberCount; ++i) {
        out += ' ';
        appendNumber(out, command.numbers[std::size_t(i)]);
    }
    if (command.command == Command::TurnRight && command.numberCount == 0) out += " none (ho)";
    const TurtleState& after = command.after;
    out += " -> at ";
    appendPoint(out, clientX(after.posX), clientY(after.posY), false);
    out += " heading ";
    appendNumber(out, after.heading);
    out += " pen ";
    appendNumber(out, after.penWidth);
    out += " colour ";
    appendColor(out, command.color, false);
    if (command.line) {
        const DrawnLine& line = *command.line;
        out += " line ";
        appendPoint(out, line.fromX, line.fromY, false);
        out += " to ";
        appendPoint(out, line.toX, line.toY, false);
    }
    for (const Warning& warning : command.warnings) {
        out += "; ";
        appendTextPlace(out, warning.place);
        out += " warning: ";
        out += warning.text;
    }
    out += '\n';
}

void appendTextWarning(std::string& out, const Warning& warning) {
    appendTextPlace(out, warning.place);
    out += " warning: ";
    out += warning.text;
    out += '\n';
}

void appendJsonCommand(std::string& out, const ExplainedCommand& command) {
    out += "{\"type\":\"command\",\"index\":";
    appendNumber(out, command.index);
    out += ',';
    appendJsonPlace(out, command.trigger);
    out += ",\"command\":\"";
    out += commandName(command.command);
    out += "\",\"bytes\":";
    appendJsonString(out, command.bytes);
    out += command.bytesCut ? ",\"bytesCut\":true" : ",\"bytesCut\":false";
    out += ",\"length\":";
    appendNumber(out, command.length);
    out += ",\"numbers\":[";
    for (int i = 0; i < command.numberCount; ++i) {
        if (i > 0) out += ',';
        appendNumber(out, command.numbers[std::size_t(i)]);
    }
    const TurtleState& after = command.after;
    out += "],\"x\":";
    appendNumber(out, clientX(after.posX));
    out += ",\"y\":";
    appendNumber(out, clientY(after.posY));
    out += ",\"heading\":";
    appendNumber(out, after.heading);
    out += ",\"pen\":";
    appendNumber(out, after.penWidth);
    out += ",\"colour\":";
    appendColor(out, command.color, true);
    out += ",\"drawn\":";
    if (command.line) {
        const DrawnLine& line = *command.line;
        out += "{\"from\":";
        appendPoint(out, line.fromX, line.fromY, true);
        out += ",\"to\":";
        appendPoint(out, line.toX, line.toY, true);
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"warnings\":[";
    for (std::size_t i = 0; i < command.warnings.size(); ++i) {
        out += i == 0 ? "{" : ",{";
        appendJsonWarningFields(out, command.warnings[i]);
        out += '}';
    }
    out += "]}\n";
}

void appendJsonWarning(std::string& out, const Warning& warning) {
    out += "{\"type\":\"warning\",";
    appendJsonWarningFields(out, warning);
    out += "}\n";
}

void appendJsonString(std::string& out, std::string_view bytes) {
    out += '"';
    while (!bytes.empty()) {
        const auto c = static_cast<std::uint8_t>(bytes[0]);
        const std::size_t length = utf8Length(bytes);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            appendByteEscape(out, "\\u", c, 4);
        } else if (length == 0) {
            appendByteEscape(out, "\\u", 0xDC00u + c, 4);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
            continue;
        }
        bytes.remove_prefix(1);
    }
    out += '"';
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
