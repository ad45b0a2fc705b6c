#include "runner/quiet_bytes.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace zelva {
namespace {

// Each kernel passes over exactly what the plain loop does, up to the last whole block of 16
// bytes: the text between commands, with line breaks, capitals, brackets and bytes above 127
// at every position of a block and across its end.
TEST(QuietBytesTest, EveryKernelAgreesWithThePlainLoop) {
    const char* pieces[] = {"SOME TEXT ", "\r\n", "\n", "(",  ")",          "x",        "e",
                            "D",          "N(",   "(C", "d",  "n",          "\xc3\xa9", "0123",
                            "#",          "L",    "h(", ". ", "AAAAAAAAAAA"};
    std::uint32_t state = 2024;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        while (text.size() < std::size_t(round % 97)) {
            state = state * 1103515245u + 12345u;
            // Loud pieces rarer than quiet ones, so that long quiet runs come up.
            const std::size_t piece = (state >> 16) % std::size(pieces);
            text += (state >> 8) % 4 == 0 ? pieces[piece] : pieces[piece % 2];
        }
        text += '(';  // the byte after the last that may be passed over
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const std::size_t size = text.size() - 1;
        const QuietRun expected = quietRunByteByByte(bytes, size - size % 16);
        for (const QuietRunKernel& kernel : quietRunKernels()) {
            const QuietRun got = kernel.run(bytes, size);
            ASSERT_EQ(got.length, expected.length) << kernel.name << ": " << text;
            ASSERT_EQ(got.lineBreaks, expected.lineBreaks) << kernel.name << ": " << text;
            ASSERT_EQ(got.afterBreak, expected.afterBreak) << kernel.name << ": " << text;
        }
    }
}

TEST(QuietBytesTest, CapitalsAreLoudOnlyBeforeABracket) {
    const std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVN(AAAAAAAAAAAAAAAAAAA";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (const QuietRunKernel& kernel : quietRunKernels()) {
        EXPECT_EQ(kernel.run(bytes, text.size() - 1).length, text.find("N(")) << kernel.name;
    }
}

}  // namespace
}  // namespace zelva
