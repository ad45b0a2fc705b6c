// Scripts and file names that try to turn zelva-render's words against their reader: escape
// sequences that clear the screen or set a terminal's title, line breaks that forge a warning
// line for an editor's list of errors, characters that turn a line around or split a JSON
// reader's records. Whatever the script or the name holds, every output (the warnings, with
// and without fix-its, the listing as text and as JSON, from a file and from standard input)
// carries none of it raw: one line a warning, note or fix-it, every line printable.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "runner/places/text_quoting.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::render;
using test::ScratchDir;

// The first byte sequence in `text` that a terminal or a line-splitting reader acts on, or
// empty: a control other than the line breaks that end lines, a C1 control, a line or
// paragraph separator, a bidirectional embedding, override or isolate.
std::string firstActedOn(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) return std::string(1, char(c));
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        if (c == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) return std::string(text.substr(i, 2));
        if (c == 0xE2 && next(1) == 0x80 && next(2) >= 0xA8 && next(2) <= 0xAE)
            return std::string(text.substr(i, 3));
        if (c == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9)
            return std::string(text.substr(i, 3));
    }
    return {};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

struct HostileCase {
    const char* name;
    std::string script;
    std::string fileName;
};

const HostileCase kCases[] = {
    // A capital "N" suggests its lower-case form with what follows it up to the number.
    {"escape sequences in a suggestion", "xn(1)N(\x1b[2J\x1b]0;PWNED\x07\n9)d(10)", "script.txt"},
    {"a forged warning line in a suggestion", "xn(1)N(\nscript.txt:9:9: warning: forged\n9)d(10)",
     "script.txt"},
    // Dropped inside a number: the warning names the character it dropped.
    {"a right-to-left override inside a number",
     "xn(1)d(1\xe2\x80\xae"
     "0)",
     "script.txt"},
    {"a C1 new line inside a number",
     "xn(1)d(1\xc2\x85"
     "0)",
     "script.txt"},
    {"a line separator inside a number",
     "xn(1)d(1\xe2\x80\xa8"
     "0)",
     "script.txt"},
    {"a capital word with a bell and a carriage return", "xn(1)Left(9\x07\r0)d(10)", "script.txt"},
    {"a name that forges a warning line", "xn(1)N(9)d(10)",
     "a\nscript.txt:1:1: warning: forged.txt"},
    {"a name that sets the terminal's title", "xn(1)N(9)d(10)", "\x1b]0;PWNED\x07.txt"},
    {"a name with a right-to-left override", "xn(1)N(9)d(10)",
     "txt.\xe2\x80\xae"
     "evil"},
};

TEST(HostileText, NoOutputCarriesAByteThatActs) {
    const std::vector<std::vector<std::string>> outputs = {
        {"--check"}, {"--check", "--fix-its"}, {"--explain"}, {"--explain=json"}};
    for (const HostileCase& each : kCases) {
        SCOPED_TRACE(each.name);
        ScratchDir dir;
        dir.write(each.fileName, each.script);
        for (const auto& options : outputs) {
            for (const bool fromStandardInput : {false, true}) {
                SCOPED_TRACE(options.back() + (fromStandardInput ? " from standard input" : ""));
                std::vector<std::string> args = options;
                test::RunOptions run;
                if (fromStandardInput) {
                    args.push_back("-");
                    run.input = each.script;
                } else {
                    args.push_back(each.fileName);
                }
                const test::ProgramResult result = render(args, run);
                ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 3) << result.err;
                EXPECT_EQ(firstActedOn(result.out), "") << result.out;
                EXPECT_EQ(firstActedOn(result.err), "") << result.err;
                // Every warning, note and fix-it is one line of its own, and each begins as it
                // should: the name cannot forge one.
                const std::string name =
                    fromStandardInput ? "<stdin>" : quoted(each.fileName, Quoting::Message);
                for (const std::string& line : linesOf(result.err)) {
                    const bool own = line.starts_with("fix-it:") ||
                                     line.starts_with("zelva-render: ") ||
                                     line.starts_with(name + ":");
                    EXPECT_TRUE(own) << line;
                }
                if (options.front() == "--check" && !fromStandardInput) {
                    EXPECT_NE(result.err.find(": warning: "), std::string::npos) << result.err;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zelva
