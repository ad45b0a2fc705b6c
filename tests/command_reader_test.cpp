#include "runner/language/command_reader.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/diagnostics/explainer.h"
#include "runner/drawing/drawing_surface.h"
#include "tests/support/memory_source.h"
#include "tests/support/random_script.h"

namespace zelva {
namespace {

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

// Hears every command as "TRIGGER@AT..LAST n1 n2 n3" and, when `takesWhole` is false, has every
// command read at one go read again byte by byte.
struct CommandLog {
    static constexpr bool kHears = true;
    bool takesWhole = true;
    std::vector<std::string> commands;

    static std::string line(const ReadCommand& command, std::uint64_t lastAt) {
        std::string text(1, char(command.trigger));
        text.append("@").append(std::to_string(command.at));
        text.append("..").append(std::to_string(lastAt));
        for (int i = 0; i < command.numberCount; ++i) {
            text.append(" ").append(std::to_string(command.numbers[std::size_t(i)]));
        }
        return text;
    }

    void firstByte(std::uint8_t) {}
    void triggerRead(std::uint8_t, std::uint64_t) {}
    void skippedRead(std::uint8_t, std::uint64_t) {}
    void endedEarly(std::uint64_t) {}
    void numberRead(const NumberRead&) {}
    void commandRead(const ReadCommand& command, std::uint64_t lastAt) {
        commands.push_back(line(command, lastAt));
    }
    bool takesBatch(const MoveBatch&, std::uint64_t, std::uint64_t) { return false; }
    bool takesCommand(const ReadCommand& command, std::uint64_t lastAt) {
        if (takesWhole) commands.push_back(line(command, lastAt));
        return takesWhole;
    }
};

std::vector<std::string> commandsOf(const std::string& workingCopy, bool takesWhole,
                                    std::size_t spanSize) {
    MemorySource source(workingCopy, spanSize);
    CommandLog log;
    log.takesWhole = takesWhole;
    CommandReader<CommandLog> reader(source, log);
    reader.readFirstByte();
    ReadCommand command;
    while (reader.findTrigger()) reader.readCommand(command);
    return log.commands;
}

// Every kind of command with short numbers, and all that a command read at one go must leave
// to the reading byte by byte: "ho", long and cut numbers, triggers in skipped bytes and ending
// numbers, colour parts out of range, numbers cut by the end.
std::string mixedWorkingCopy(std::uint32_t seed) {
    static const char* const kPieces[] = {"d(120)",
                                          "d(-75)",
                                          "hz(33)",
                                          "lzzz(271)",
                                          "ho(90)",
                                          "n(2)",
                                          "n(0)",
                                          "czzzz1)2)3)",
                                          "czzzz300)0)0)",
                                          "czzzz-1)0)0)",
                                          "d(5-5)",
                                          "hz(--7)",
                                          "lzzz(123456789)",
                                          "d(",
                                          "dd(9)",
                                          "hd(3)",
                                          "d(12d(5)",
                                          "x",
                                          "h(90)",
                                          "d(-)",
                                          "czzzz0)0)",
                                          "lzzz(00000000000001)",
                                          "czzzz00255)0)0)",
                                          "czzzz0000000255)1)2)",
                                          "czzzz1)2)00000255)",
                                          "czzzz255-)0)0)",
                                          "d(99999999999)"};
    return test::randomScript(kPieces, seed, 400);
}

// A command read at one go is the command read byte by byte, with the same last byte, from
// every offset and wherever the spans end.
TEST(CommandReaderTest, ReadsACommandAtOneGoAsByteByByte) {
    for (const std::uint32_t seed : {3u, 41u, 2718u}) {
        const std::string bytes = mixedWorkingCopy(seed);
        for (std::size_t from = 0; from < 200; ++from) {
            const std::string part = bytes.substr(from);
            const auto expected = commandsOf(part, false, kWhole);
            ASSERT_GT(expected.size(), 100u);
            for (const std::size_t spanSize : {kWhole, std::size_t{64}, std::size_t{65}}) {
                ASSERT_EQ(commandsOf(part, true, spanSize), expected)
                    << "seed " << seed << " from " << from << " in spans of " << spanSize;
            }
        }
    }
}

// The listing keeps the first 64 bytes of a command as written, whichever way it was read and
// wherever the spans of the script end, also when the command is longer.
TEST(CommandReaderTest, ListsTheSameBytesWhereverTheSpansEnd) {
    std::vector<std::string> scripts;
    for (const std::size_t minus : {60u, 61u, 62u, 63u, 64u}) {
        const std::string command = std::string("xd(").append(minus, '-').append("5)");
        scripts.push_back(command);
        scripts.push_back(std::string(command).append(128, 'x').append("d(1)"));
        scripts.push_back(
            command.substr(0, 30).append("  \n").append(command.substr(30)).append("d(1)"));
    }
    scripts.push_back(std::string("xczzzz").append(70, '7').append(")0)0)"));
    for (const std::string& script : scripts) {
        const auto listed = [&](std::size_t spanSize) {
            MemorySource source(script, spanSize);
            Explainer explainer(source);
            NullSurface nowhere;
            ExplainedCommand command;
            std::string out;
            while (explainer.next(command, nowhere)) {
                out.append(std::to_string(command.trigger.offset)).append(" ");
                out.append(command.bytes).append(command.bytesCut ? "... " : " ");
                out.append(std::to_string(command.length)).append("\n");
            }
            return out;
        };
        const std::string whole = listed(kWhole);
        EXPECT_NE(whole.find(script.substr(1, std::min<std::size_t>(64, script.size() - 1))),
                  std::string::npos)
            << whole;
        for (std::size_t spanSize = 1; spanSize <= script.size(); ++spanSize) {
            ASSERT_EQ(listed(spanSize), whole) << script << " in spans of " << spanSize;
        }
    }
}

}  // namespace
}  // namespace zelva
