// How bytes that come from a script or a file name are shown, one way for each kind of output,
// so that no script and no name can steer whatever reads the output: a terminal (an escape
// sequence, a new line that forges a warning, text turned around by a bidirectional override),
// an editor's list of errors, a JSON reader that splits records at line separators. Our own words
// are printable ASCII, so a whole message may be quoted as one: only the bytes from outside change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelva {

enum class Quoting : unsigned char {
    // Inside a message, on a terminal, in an editor or in the window: printable UTF-8 text as it
    // is; line breaks and tabs as "\n", "\r" and "\t"; other controls and bytes that are not valid
    // UTF-8 as "\xNN"; the backslash doubled. Valid characters that a terminal acts on instead of
    // showing (the C1 controls, the bidirectional embeddings, overrides and isolates, the line
    // and paragraph separators) as "\uNNNN".
    Message,
    // Message's, with the double quote escaped too: the inside of a quoted string.
    CString,
    // The inside of a JSON string: the quote, the backslash and controls escaped as JSON wants
    // them, the characters Message names with "\uNNNN" likewise (a reader that splits lines at
    // U+0085, U+2028 or U+2029 must not split a record), and each byte that is not valid UTF-8 as
    // the lone surrogate U+DC80 + byte ("\udcff"), as Python's "surrogateescape" does.
    Json,
    // A fix-it's text or file name as GCC quotes them: printable ASCII as it is but the quote and
    // the backslash, which are escaped, every other byte in octal ("\033").
    FixIt,
};

// The most bytes one byte becomes, in any style ("\udcff").
constexpr std::size_t kMostQuotedPerByte = 6;

// Writes `bytes` quoted in `style` at `out`, which has room for kMostQuotedPerByte times their
// number, and returns the end of what it wrote. No quotes are put around them.
char* putQuoted(char* out, std::string_view bytes, Quoting style);

void appendQuoted(std::string& out, std::string_view bytes, Quoting style);
std::string quoted(std::string_view bytes, Quoting style);

}  // namespace zelva
