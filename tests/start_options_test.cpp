// The start-up options that unattended runs use (tests, benchmarks, screenshots): how they are
// read, and one run of the real program with --script and --run-once, without a dialog or a box.
#include "app/start_options.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using zelva::parseStartOptions;
using zelva::test::runProgram;
using zelva::test::ScratchDir;

QStringList args(std::initializer_list<const char*> given) {
    QStringList list{QStringLiteral("zelva")};
    for (const char* arg : given) list << QString::fromUtf8(arg);
    return list;
}

TEST(StartOptions, NoneByDefault) {
    const auto options = parseStartOptions(args({}));
    EXPECT_FALSE(options.script);
    EXPECT_FALSE(options.runOnce);
}

TEST(StartOptions, ScriptIsMadeAbsoluteAsTheDialogReportsIt) {
    ScratchDir scratch;
    const auto options = parseStartOptions(args({"--script", "sub/s.txt", "--run-once"}));
    ASSERT_TRUE(options.script);
    EXPECT_EQ(*options.script, scratch.path("sub/s.txt"));
    EXPECT_TRUE(options.runOnce);
}

TEST(StartOptions, RefusesWhatItDoesNotKnow) {
    for (const auto& given :
         {args({"--bogus"}), args({"script.txt"}), args({"--script"}), args({"--script", ""})}) {
        EXPECT_THROW(parseStartOptions(given), std::invalid_argument)
            << given.join(' ').toStdString();
    }
}

TEST(StartOptions, RunOnceRunsTheScriptBesideItAndEnds) {
    ScratchDir scratch;
    const std::string script = scratch.write("s.txt", "Pen(2) D(10)");
    ScratchDir elsewhere;
    const auto result = runProgram({ZELVA_APP, "--script", script, "--run-once"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(scratch.read("specialneupravenysoubor13579.txt"), "en(2)(10)");
    EXPECT_FALSE(elsewhere.exists("specialneupravenysoubor13579.txt"));
}

TEST(StartOptions, RunOnceReportsAFailureOnStandardError) {
    ScratchDir scratch;
    const auto result =
        runProgram({ZELVA_APP, "--script", scratch.path("missing.txt"), "--run-once"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("zelva: File not found.\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

}  // namespace
