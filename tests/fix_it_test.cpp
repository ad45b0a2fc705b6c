// Fix-its that only help: applied all at once, as a tool applies them by their byte ranges,
// the fix-its of a script never overlap, never bring a warning more (but those of a command
// that a slip swallowed, which runs once mended), and never lead back to a script they came
// from (as "d" to "D" and back would). Tried on every script of the fuzzer's
// corpus, on the slip corpus, on random scripts full of slips, and on the slips that once misled.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/diagnostics/explainer.h"
#include "tests/support/memory_source.h"
#include "tests/support/recording_surface.h"
#include "tests/support/slip_corpus.h"
#include "tests/support/slip_scripts.h"

namespace zelva {
namespace {

// A script's warnings, and where the trigger of each command that ran stands.
struct Explained {
    std::vector<Warning> warnings;
    std::vector<std::pair<std::uint64_t, std::size_t>> commands;  // trigger offset, warnings
};

Explained explain(const std::string& script) {
    MemorySource source(script);
    Explainer explainer(source, nullptr, ColumnUnit::Byte);
    test::RecordingSurface surface;
    Explained explained;
    ExplainedCommand command;
    while (explainer.next(command, surface)) {
        explained.commands.emplace_back(command.trigger.offset, command.warnings.size());
        for (const Warning& warning : command.warnings) explained.warnings.push_back(warning);
    }
    for (const Warning& warning : explainer.finish(surface)) explained.warnings.push_back(warning);
    return explained;
}

std::vector<FixIt> fixItsOf(const std::vector<Warning>& warnings) {
    std::vector<FixIt> fixes;
    for (const Warning& warning : warnings) {
        fixes.insert(fixes.end(), warning.fixes.begin(), warning.fixes.end());
    }
    std::stable_sort(fixes.begin(), fixes.end(), [](const FixIt& a, const FixIt& b) {
        return a.fromPlace.offset < b.fromPlace.offset;
    });
    return fixes;
}

// The script with every fix-it applied, by its byte offsets; fails the test when two overlap
// or stand at one place, or one reaches past the script.
std::string applied(const std::string& script, const std::vector<FixIt>& fixes) {
    std::string out;
    std::uint64_t at = 0;
    bool first = true;
    std::uint64_t previousFrom = 0;
    for (const FixIt& fix : fixes) {
        const std::uint64_t from = fix.fromPlace.offset;
        const std::uint64_t to = fix.toPlace.offset;
        const bool apart = first || (from >= at && from != previousFrom);
        EXPECT_TRUE(apart) << "fix-its overlap at offset " << from;
        EXPECT_LE(from, to);
        EXPECT_LE(to, script.size());
        if (!apart || from > to || to > script.size()) return script;
        out.append(script, at, from - at);
        out += fix.text;
        at = to;
        previousFrom = from;
        first = false;
    }
    return out + script.substr(at);
}

// Where the byte at `offset` stands once the fix-its are applied (a byte they replace: where
// their text starts).
std::uint64_t movedBy(const std::vector<FixIt>& fixes, std::uint64_t offset) {
    std::int64_t shift = 0;
    for (const FixIt& fix : fixes) {
        const std::uint64_t from = fix.fromPlace.offset;
        const std::uint64_t to = fix.toPlace.offset;
        if (from > offset) break;
        if (to > offset) return from + std::uint64_t(shift);
        shift += std::int64_t(fix.text.size()) - std::int64_t(to - from);
    }
    return std::uint64_t(std::int64_t(offset) + shift);
}

// The warnings of `after` but those of commands that did not run in `before`: a command that a
// slip swallowed runs once mended, and its own slips are told only then, as a compiler tells
// the errors past the one that stopped it.
std::size_t warningsOfCommandsThatRan(const Explained& before, const std::vector<FixIt>& fixes,
                                      const Explained& after) {
    std::set<std::uint64_t> ran;
    for (const auto& [offset, count] : before.commands) ran.insert(movedBy(fixes, offset));
    std::size_t count = after.warnings.size();
    for (const auto& [offset, warnings] : after.commands) {
        if (!ran.count(offset)) count -= warnings;
    }
    return count;
}

// Applies the fix-its round after round until none are left: warnings never grow, and no
// round gives back a script seen before.
void checkFixIts(const std::string& script) {
    std::string current = script;
    std::set<std::string> seen{current};
    Explained explained = explain(current);
    for (int round = 0; round < 4; ++round) {
        const std::vector<FixIt> fixes = fixItsOf(explained.warnings);
        if (fixes.empty()) return;
        const std::string next = applied(current, fixes);
        if (::testing::Test::HasFailure()) return;
        const Explained after = explain(next);
        EXPECT_LE(warningsOfCommandsThatRan(explained, fixes, after), explained.warnings.size())
            << "round " << round << ": " << next;
        EXPECT_TRUE(seen.insert(next).second) << "round " << round << " leads back: " << next;
        if (::testing::Test::HasFailure()) return;
        current = next;
        explained = after;
    }
}

TEST(FixIts, TheSlipsThatOnceMisled) {
    const std::string scripts[] = {
        "xn(1)Colr(300Colr(99",  // two words whose fix-its met
        "xn(1)dh(90)d(10)",      // a trigger passed over: "h" to "H" and back
        "xn(1)lh(90)d(10)",
        "xn(1)d(10)l(",              // the end of the script where the number should be
        "\xef\xbb\xbfxn(1) D(100)",  // after a byte order mark
        "xn(1)Left(90)Left(90)RIGHT(90)d(10)",
        "xn(1)forward(1e3)forward(10-0)ho(90)h(9)",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        checkFixIts(script);
    }
}

TEST(FixIts, TheSlipCorpus) {
    for (const test::Slip& slip : test::slipCorpus()) {
        SCOPED_TRACE(slip.name);
        checkFixIts(slip.script);
    }
}

TEST(FixIts, RandomSlipScripts) {
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        const std::string script = test::slipScript(seed, 12);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + script);
        checkFixIts(script);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(FixIts, TheFuzzersCorpus) {
    std::size_t tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZELVA_SCRIPT_SEEDS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string script{std::istreambuf_iterator<char>(file), {}};
        SCOPED_TRACE(entry.path().string());
        checkFixIts(script);
        ++tried;
    }
    EXPECT_GT(tried, 0u);
}

// Counted in bytes, a fix-it's columns count every byte of its line, a byte order mark too:
// a tool that applies it by line and column lands on the bytes it means.
TEST(FixIts, ByteColumnsCountTheByteOrderMark) {
    const std::vector<Warning> warnings = explain("\xef\xbb\xbfxn(1) D(100)").warnings;
    const std::vector<FixIt> fixes = fixItsOf(warnings);
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].fromPlace.offset, 9u);
    EXPECT_EQ(fixes[0].fromPlace.column, 10u);
    EXPECT_EQ(fixes[0].toPlace.column, 11u);
    // The warning itself keeps the column an editor shows, the mark left out.
    EXPECT_EQ(warnings.front().place.column, 7u);
}

}  // namespace
}  // namespace zelva
