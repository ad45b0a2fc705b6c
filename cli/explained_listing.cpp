#include "cli/explained_listing.h"

#include <cinttypes>
#include <cstdio>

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

void appendFormat(std::string& out, const char* format, auto... values) {
    char text[96];
    const int n = std::snprintf(text, sizeof text, format, values...);
    out.append(text, static_cast<std::size_t>(n));
}

// The bytes between double quotes, C escapes for what is not printable text.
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
        } else if ((c >= 0x20 && c < 0x7F) || length > 1) {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
            continue;
        } else {
            appendFormat(out, "\\x%02x", c);
        }
        bytes.remove_prefix(1);
    }
    out += '"';
}

void appendTextPlace(std::string& out, const ScriptPlace& place) {
    appendFormat(out, "%" PRIu64 ":%" PRIu64, place.line, place.column);
}

void appendColor(std::string& out, const std::optional<std::uint32_t>& color, bool json) {
    if (!color) {
        out += json ? "null" : "unset";
        return;
    }
    appendFormat(out, json ? "\"0x%06" PRIx32 "\"" : "0x%06" PRIx32, *color);
}

void appendJsonPlace(std::string& out, const ScriptPlace& place) {
    appendFormat(out, "\"line\":%" PRIu64 ",\"column\":%" PRIu64 ",\"offset\":%" PRIu64, place.line,
                 place.column, place.offset);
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
    appendFormat(out, " #%" PRIu64 " ", command.index);
    appendQuotedBytes(out, command.bytes);
    if (command.bytesCut) appendFormat(out, "... (%" PRIu64 " bytes)", command.length);
    out += ' ';
    out += commandName(command.command);
    for (int i = 0; i < command.numberCount; ++i) {
        appendFormat(out, " %" PRId32, command.numbers[std::size_t(i)]);
    }
    if (command.command == Command::TurnRight && command.numberCount == 0) out += " none (ho)";
    const TurtleState& after = command.after;
    appendFormat(out, " -> at %" PRId32 ",%" PRId32 " heading %" PRId32 " pen %" PRId32 " colour ",
                 clientX(after.posX), clientY(after.posY), after.heading, after.penWidth);
    appendColor(out, command.color, false);
    if (command.line) {
        const DrawnLine& line = *command.line;
        appendFormat(out, " line %" PRId32 ",%" PRId32 " to %" PRId32 ",%" PRId32, line.fromX,
                     line.fromY, line.toX, line.toY);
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
    appendFormat(out, "{\"type\":\"command\",\"index\":%" PRIu64 ",", command.index);
    appendJsonPlace(out, command.trigger);
    out += ",\"command\":\"";
    out += commandName(command.command);
    out += "\",\"bytes\":";
    appendJsonString(out, command.bytes);
    appendFormat(out, ",\"bytesCut\":%s,\"length\":%" PRIu64 ",\"numbers\":[",
                 command.bytesCut ? "true" : "false", command.length);
    for (int i = 0; i < command.numberCount; ++i) {
        appendFormat(out, i == 0 ? "%" PRId32 : ",%" PRId32, command.numbers[std::size_t(i)]);
    }
    const TurtleState& after = command.after;
    appendFormat(out,
                 "],\"x\":%" PRId32 ",\"y\":%" PRId32 ",\"heading\":%" PRId32 ",\"pen\":%" PRId32
                 ",\"colour\":",
                 clientX(after.posX), clientY(after.posY), after.heading, after.penWidth);
    appendColor(out, command.color, true);
    out += ",\"drawn\":";
    if (command.line) {
        const DrawnLine& line = *command.line;
        appendFormat(out, "{\"from\":[%" PRId32 ",%" PRId32 "],\"to\":[%" PRId32 ",%" PRId32 "]}",
                     line.fromX, line.fromY, line.toX, line.toY);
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
            appendFormat(out, "\\u%04x", c);
        } else if (length == 0) {
            appendFormat(out, "\\u%04x", 0xDC00 + c);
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
