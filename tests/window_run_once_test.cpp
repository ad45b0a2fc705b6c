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
        const char* script;
        const char* warnings;  // the lines expected, in order
    };
    const Case cases[] = {
        {"xn(3) czzzz0)0)255) d(100) hz(90) d(100)", ""},
        {"xn(3) d(12d(5)",
         ":1:11: warning: \"d\" ends the number of \"d\" and does not run; end the number before "
         "it, as in \"12)d\"\n"},
        {"pen(2)\r\nxn(3) hz(90)\nh(90) d(10)", ":3:1: warning: \"h\" passes over \"(9\""},
    };
    for (const Case& row : cases) {
        ScratchDir dir(ScratchDir::Cwd::Keep);
        dir.write("script.txt", row.script);
        zelva::test::RunOptions options;
        options.cwd = dir.path();
        const auto result =
            zelva::test::runProgram({ZELVA_APP, "--run-once", "--", "script.txt"}, options);
        EXPECT_EQ(result.exitCode, 0) << row.script << "\n" << result.err;
        if (*row.warnings == '\0') {
            EXPECT_EQ(result.err.find("warning:"), std::string::npos) << result.err;
        } else {
            const std::string expected = std::string("\nscript.txt") + row.warnings;
            EXPECT_NE(("\n" + result.err).find(expected), std::string::npos) << row.script << "\n"
                                                                             << result.err;
        }
    }
}

}  // namespace
