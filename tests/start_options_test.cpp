// The command line: how it is read (a table of arguments and what they mean), and the real
// program started with it: help without a display, usage errors, names Qt would have taken
// for its own options, names that are not UTF-8, and --run-once's report.
#include "app/startup/start_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/argument_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using zelva::parseStartOptions;
using zelva::StartOptions;
using zelva::test::runProgram;
using zelva::test::ScratchDir;

// As main() hands them over: the program's name first, one character per byte.
QStringList args(const std::vector<std::string>& given) {
    std::vector<const char*> argv{"zelva"};
    for (const auto& arg : given) argv.push_back(arg.c_str());
    return zelva::argumentsByByte(static_cast<int>(argv.size()), argv.data());
}

struct ReadRow {
    std::vector<std::string> given;
    std::optional<std::string> script;  // relative to the current folder
    bool watch = false;
    bool runOnce = false;
    bool help = false;
    bool version = false;
};

TEST(StartOptions, ReadsWhatItIsGiven) {
    ScratchDir scratch;
    const ReadRow rows[] = {
        {{}},
        {{"s.txt"}, "s.txt"},
        {{"sub/s.txt"}, "sub/s.txt"},
        {{"--script", "s.txt"}, "s.txt"},
        {{"--script=-reverse"}, "-reverse"},
        {{"--script", "-reverse"}, "-reverse"},
        {{"--", "-reverse"}, "-reverse"},
        {{"--run-once", "--", "-reverse"}, "-reverse", false, true},
        {{"--", "--watch"}, "--watch"},
        {{"caf\xe9.txt"}, "caf\xe9.txt"},  // not UTF-8: the same bytes
        {{"-w", "s.txt"}, "s.txt", true},
        {{"s.txt", "--watch"}, "s.txt", true},
        {{"--run-once", "s.txt"}, "s.txt", false, true},
        {{"-h"}, std::nullopt, false, false, true},
        {{"--help", "s.txt"}, std::nullopt, false, false, true},
        {{"-v"}, std::nullopt, false, false, false, true},
        {{"--version"}, std::nullopt, false, false, false, true},
    };
    for (const auto& row : rows) {
        const StartOptions options = parseStartOptions(args(row.given));
        const std::string shown = args(row.given).join(' ').toStdString();
        EXPECT_EQ(options.script,
                  row.script ? std::optional(scratch.path(*row.script)) : std::nullopt)
            << shown;
        EXPECT_EQ(options.watch, row.watch) << shown;
        EXPECT_EQ(options.runOnce, row.runOnce) << shown;
        EXPECT_EQ(options.help, row.help) << shown;
        EXPECT_EQ(options.version, row.version) << shown;
    }
}

TEST(StartOptions, RefusesWhatItDoesNotUnderstand) {
    const std::vector<std::string> rows[] = {
        {"--bogus"},
        {"-reverse"},  // Qt's own options are not taken from the command line
        {"-platform", "offscreen"},
        {"--script"},
        {"--script", ""},
        {"a.txt", "b.txt"},
        {"--script", "a.txt", "b.txt"},
        {"--watch"},
        {"--run-once"},
        {"--watch", "--run-once", "s.txt"},
    };
    for (const auto& given : rows) {
        EXPECT_THROW(parseStartOptions(args(given)), std::invalid_argument)
            << args(given).join(' ').toStdString();
    }
}

// The real program, started without a display and without Qt's platform setting.
zelva::test::ProgramResult runWithoutDisplay(const std::vector<std::string>& given,
                                             zelva::test::ProgramOutput output = {}) {
    std::vector<std::string> argv{"/usr/bin/env",    "-u", "DISPLAY",         "-u",
                                  "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", ZELVA_APP};
    argv.insert(argv.end(), given.begin(), given.end());
    return zelva::test::finishProgram(zelva::test::startProgram(argv, {}, output));
}

TEST(StartOptions, HelpAndVersionNeedNoDisplay) {
    const auto help = runWithoutDisplay({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out, zelva::startOptionsHelp().toStdString());
    EXPECT_EQ(help.err, "");

    const auto version = runWithoutDisplay({"-v"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_TRUE(version.out.starts_with("zelva ")) << version.out;
}

// What was asked for never arrived: that is a failure, not a success with nothing to show.
// Both programs' help ends with the same lines on the language, whichever a newcomer tries.
TEST(StartOptions, HelpEndsWithTheLanguageAsZelvaRendersDoes) {
    const auto lastParagraph = [](const std::string& text) {
        return text.substr(text.rfind("\n\n") + 2);
    };
    const auto window = runWithoutDisplay({"--help"});
    const auto render = zelva::test::runProgram({ZELVA_RENDER, "--help"});
    ASSERT_EQ(window.exitCode, 0) << window.err;
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const std::string language = lastParagraph(window.out);
    EXPECT_NE(language.find("colr(0x0x255)"), std::string::npos) << language;
    EXPECT_EQ(language, lastParagraph(render.out));
}

TEST(StartOptions, HelpAndVersionThatCannotBeWrittenExitOne) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::pair<const char*, const char*> rows[] = {
        {"--help", "zelva: cannot write the help\n"},
        {"--version", "zelva: cannot write the version\n"},
    };
    for (const auto& [option, err] : rows) {
        const auto result = runWithoutDisplay({option}, {.out = full});
        EXPECT_EQ(result.exitCode, 1) << option;
        EXPECT_EQ(result.err, err);
    }
    ::close(full);
}

TEST(StartOptions, UsageErrorSaysWhatAndWhereToLook) {
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"--bogus", "s.txt"}, "Unknown option 'bogus'."},
        {{"-reverse"}, "Unknown option 'reverse'."},
        {{"--watch"}, "--watch needs a script"},
    };
    for (const auto& [given, problem] : rows) {
        const auto result = runWithoutDisplay(given);
        EXPECT_EQ(result.exitCode, 2) << problem;
        EXPECT_EQ(result.err, "zelva: " + problem + "\nTry zelva --help\n");
        EXPECT_EQ(result.out, "");
    }
}

// Names Qt would once have read as its own options, and names that are not UTF-8, reach the
// file calls as they were typed: the run leaves its working copy beside them.
TEST(StartOptions, RunOnceRunsTheScriptAsNamed) {
    struct Row {
        std::vector<std::string> given;
        std::string script;
    };
    const Row rows[] = {
        {{"--run-once", "--", "-reverse"}, "-reverse"},
        {{"--run-once", "--script=-reverse"}, "-reverse"},
        {{"--run-once", "caf\xe9.txt"}, "caf\xe9.txt"},
    };
    for (const auto& row : rows) {
        ScratchDir scratch(ScratchDir::Cwd::Keep);
        scratch.write(row.script, "Pen(2) D(10)");
        std::vector<std::string> argv{ZELVA_APP};
        argv.insert(argv.end(), row.given.begin(), row.given.end());
        const auto result = runProgram(argv, {.cwd = scratch.path()});
        EXPECT_EQ(result.exitCode, 0) << row.script << ": " << result.err;
        EXPECT_EQ(scratch.read("specialneupravenysoubor13579.txt"), "en(2)(10)") << row.script;
    }
}

TEST(StartOptions, RunOnceReportsAFailureOnStandardError) {
    ScratchDir scratch;
    const auto result = runProgram({ZELVA_APP, "--run-once", scratch.path("missing.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("zelva: File not found.\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

}  // namespace
