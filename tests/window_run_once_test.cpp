// `zelva --run-once`, the real program: besides a failure, it prints the run's warnings on
// standard error in the form editors read, as zelva-render does (against the script's name as
// typed), and still exits 0.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using zelva::test::ScratchDir;

TEST(WindowRunOnce, PrintsTheWarningsOnStandardError) {
    struct Case {
        std::string name;
        std::string script;
        std::string warnings;  // the lines expected, in order, after the name
    };
    std::string manyCapitals = "xn(3) d(10)";
    for (int i = 0; i < 101; ++i) manyCapitals += " N(9)";
    const Case cases[] = {
        {"script.txt", "xn(3) czzzz0)0)255) d(100) hz(90) d(100)", ""},
        {"script.txt", "xn(3) d(12d(5)",
         ":1:11: warning: \"d\" ends the number of \"d\" and does not run; end the number before "
         "it, as in \"12)d\"\n"},
        {"script.txt", "pen(2)\r\nxn(3) hz(90)\nh(90) d(10)",
         ":3:1: warning: \"h\" passes over \"(9\""},
        // No script and no name can forge a line or steer the terminal: quoted as zelva-render
        // quotes them.
        {"script.txt", "xn(1)N(\x1b]0;PWNED\x07\n9)d(10)",
         ":1:6: warning: \"N\" is upper case, which the cleaning drops: no command runs here; did "
         "you mean \"n(\\x1b]0;PWNED\\x07\\n9)\"?\n"},
        {"a\nb\x1b[2J.txt", "xn(1)N(9)d(10)",
         "\\nb\\x1b[2J.txt:1:6: warning: \"N\" is upper case, which the cleaning drops: no command "
         "runs here; did you mean \"n(9)\"?\n"},
        // Past the first 100, how many more, in words that count.
        {"script.txt", manyCapitals, ":1:508: warning:"},
    };
    for (const Case& row : cases) {
        ScratchDir dir(ScratchDir::Cwd::Keep);
        dir.write(row.name, row.script);
        zelva::test::RunOptions options;
        options.cwd = dir.path();
        const auto result =
            zelva::test::runProgram({ZELVA_APP, "--run-once", "--", row.name}, options);
        EXPECT_EQ(result.exitCode, 0) << row.script << "\n" << result.err;
        if (row.warnings.empty()) {
            EXPECT_EQ(result.err.find("warning:"), std::string::npos) << result.err;
            continue;
        }
        const std::string shownName = row.name.substr(0, row.name.find('\n'));
        const std::string expected = "\n" + shownName + row.warnings;
        EXPECT_NE(("\n" + result.err).find(expected), std::string::npos) << row.script << "\n"
                                                                         << result.err;
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
        if (row.script == manyCapitals) {
            EXPECT_NE(result.err.find("\nzelva: 1 more warning\n"), std::string::npos)
                << result.err;
        }
    }
}

}  // namespace
