#include "runner/places/text_quoting.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "runner/places/utf8.h"

namespace zelva {

namespace {

// Bytes that every style shows as they are: printable ASCII but the quote and the backslash.
constexpr auto kShownAsIs = [] {
    std::array<bool, 256> shown{};
    for (int c = 0x20; c < 0x7F; ++c) shown[std::size_t(c)] = c != '"' && c != '\\';
    return shown;
}();

// Whether all eight bytes of `word` are shown as they are, by the usual bit tricks on bytes: a
// byte below n sets its top bit in (b - n) & ~b, one of n or more in (b + 128 - n) | b, and a
// byte equal to c leaves a zero byte in b ^ c. A listing is mostly such bytes.
constexpr bool allShownAsIs(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kTops = 0x8080808080808080u;
    const auto hasZero = [](std::uint64_t x) { return (x - kOnes) & ~x & kTops; };
    const std::uint64_t below = (word - 0x20 * kOnes) & ~word & kTops;
    const std::uint64_t above = (((word & ~kTops) + (0x80 - 0x7F) * kOnes) | word) & kTops;
    return (below | above | hasZero(word ^ ('"' * kOnes)) | hasZero(word ^ ('\\' * kOnes))) == 0;
}
static_assert([] {
    for (int c = 0; c < 256; ++c) {
        const std::uint64_t word = (0x4141414141414141u & ~std::uint64_t{0xFF}) | std::uint64_t(c);
        if (allShownAsIs(word) != kShownAsIs[std::size_t(c)]) return false;
    }
    return true;
}());

// Characters that are valid text, yet a terminal or a line-splitting reader acts on instead of
// showing: the C1 controls (U+0085 is a new line, U+009B starts a control sequence), the
// bidirectional embeddings, overrides and isolates, which turn around how the rest of the line
// reads, and the line and paragraph separators.
bool actedOn(char32_t point) {
    return (point >= 0x80 && point <= 0x9F) || point == 0x2028 || point == 0x2029 ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

char* putHex(char* out, const char* prefix, unsigned value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    while (*prefix) *out++ = *prefix++;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *out++ = kHex[(value >> shift) & 0xF];
    return out;
}

// The escape of a line break or tab that C and JSON share, or null.
const char* shortEscape(std::uint8_t c) {
    switch (c) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: return nullptr;
    }
}

char* putFixIt(char* out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (kShownAsIs[byte]) {
            *out++ = c;
        } else if (c == '"' || c == '\\') {
            *out++ = '\\';
            *out++ = c;
        } else {
            *out++ = '\\';
            *out++ = char('0' + (byte >> 6));
            *out++ = char('0' + ((byte >> 3) & 7));
            *out++ = char('0' + (byte & 7));
        }
    }
    return out;
}

}  // namespace

char* putQuoted(char* out, std::string_view bytes, Quoting style) {
    if (style == Quoting::FixIt) return putFixIt(out, bytes);
    const bool json = style == Quoting::Json;
    while (!bytes.empty()) {
        // Eight at a time while all eight are shown as they are.
        std::uint64_t word;
        if (bytes.size() >= 8 && (std::memcpy(&word, bytes.data(), 8), allShownAsIs(word))) {
            std::memcpy(out, &word, 8);
            out += 8;
            bytes.remove_prefix(8);
            continue;
        }
        const auto c = static_cast<std::uint8_t>(bytes[0]);
        if (kShownAsIs[c]) {
            *out++ = char(c);
            bytes.remove_prefix(1);
            continue;
        }
        const Utf8Char character = utf8Char(bytes);
        std::size_t used = 1;
        if (c == '\\' || (c == '"' && style != Quoting::Message)) {
            *out++ = '\\';
            *out++ = char(c);
        } else if (c == '"') {
            *out++ = '"';
        } else if (const char* escape = shortEscape(c)) {
            *out++ = escape[0];
            *out++ = escape[1];
        } else if (c < 0x20 || c == 0x7F) {
            out = json ? putHex(out, "\\u", c, 4) : putHex(out, "\\x", c, 2);
        } else if (character.length == 0) {
            out = json ? putHex(out, "\\u", 0xDC00u + c, 4) : putHex(out, "\\x", c, 2);
        } else {
            used = character.length;
            if (actedOn(character.point)) {
                out = putHex(out, "\\u", unsigned(character.point), 4);
            } else {
                std::memcpy(out, bytes.data(), used);
                out += used;
            }
        }
        bytes.remove_prefix(used);
    }
    return out;
}

void appendQuoted(std::string& out, std::string_view bytes, Quoting style) {
    const std::size_t size = out.size();
    out.resize(size + kMostQuotedPerByte * bytes.size());
    char* end = putQuoted(out.data() + size, bytes, style);
    out.resize(std::size_t(end - out.data()));
}

std::string quoted(std::string_view bytes, Quoting style) {
    std::string out;
    appendQuoted(out, bytes, style);
    return out;
}

}  // namespace zelva
