#include "runner/cleaning/kept_bytes.h"

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "runner/cleaning/learner_words.h"
#include "runner/cleaning/script_cleaner.h"
#include "tests/support/random_script.h"

namespace zelva {
namespace {

std::vector<std::uint8_t> keptByTheRule(const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> kept;
    for (const std::uint8_t c : block) {
        if (isKeptByte(c)) kept.push_back(c);
    }
    return kept;
}

std::vector<std::uint8_t> keptBy(const KeptBytesKernel& kernel,
                                 const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> out(block.size());
    out.resize(kernel.copy(block.data(), block.size(), out.data()));
    return out;
}

TEST(KeptBytesTest, EveryKernelOfThisProcessorKeepsTheSameBytes) {
    // Blocks of every length up to a few vectors and at every offset from a vector's start,
    // drawn from all byte values, from kept bytes only and from a mix that is mostly dropped:
    // the vector kernels take whole vectors, partly kept ones and tails by different paths.
    std::mt19937 random(2024);
    const std::vector<std::uint8_t> backing = [&] {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
        for (int i = 0; i < 4096; ++i) bytes.push_back("d(-09)az"[random() % 8]);
        for (int i = 0; i < 4096; ++i) bytes.push_back(random() % 50 == 0 ? 'h' : 'H');
        return bytes;
    }();
    ASSERT_GE(keptBytesKernels().size(), 1u);
    for (const KeptBytesKernel& kernel : keptBytesKernels()) {
        for (std::size_t part = 0; part < 3; ++part) {
            for (std::size_t length = 0; length <= 200; ++length) {
                const std::size_t start = part * 4096 + (length * 37) % 64;
                const std::vector<std::uint8_t> block(backing.begin() + start,
                                                      backing.begin() + start + length);
                ASSERT_EQ(keptBy(kernel, block), keptByTheRule(block))
                    << kernelLevelName(kernel.level) << ", part " << part << ", length " << length;
            }
            const std::vector<std::uint8_t> whole(backing.begin() + part * 4096,
                                                  backing.begin() + (part + 1) * 4096);
            ASSERT_EQ(keptBy(kernel, whole), keptByTheRule(whole)) << kernelLevelName(kernel.level);
        }
    }
}

}  // namespace
}  // namespace zelva

namespace zelva {
namespace {

bool isUpperCase(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool isLowerCase(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
bool isLetter(std::uint8_t c) { return isUpperCase(c) || isLowerCase(c); }

// Where a kept digit, "-", "(" or ")" follows a dropped byte, any kept byte follows an
// upper-case letter, or a lower-case letter after a byte that is no letter has the second letter
// of a learner's word after it or ends the call (the byte before the first being kept when
// `lastKept`, upper case when `lastUpper`, a letter when `lastLetter`), by its offset, with how
// many kept bytes stand before it.
std::vector<std::pair<std::size_t, std::size_t>> candidatesByTheRule(
    const std::vector<std::uint8_t>& block, bool lastKept, bool lastUpper,
    bool lastLetter = false) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::uint8_t c = block[i];
        const bool before = i == 0 ? lastKept : isKeptByte(block[i - 1]);
        const bool upperBefore = i == 0 ? lastUpper : isUpperCase(block[i - 1]);
        const bool starts = c == '(' || c == ')' || c == '-' || (c >= '0' && c <= '9');
        const bool letterBefore = i == 0 ? lastLetter : isLetter(block[i - 1]);
        const bool wordStarts = isLowerCase(c) && !letterBefore &&
                                (i + 1 == block.size() || isLearnerSecondLetter(block[i + 1]));
        if ((starts && !before) || (isKeptByte(c) && upperBefore) || wordStarts)
            found.emplace_back(i, kept);
        kept += isKeptByte(c);
    }
    return found;
}

// The candidates a call recorded in `notes`, as candidatesByTheRule() gives them.
std::vector<std::pair<std::size_t, std::size_t>> candidatesFound(const NoteCandidates& notes) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t b = 0; b < notes.count; ++b) {
        const NoteCandidates::Block& block = notes.blocks[b];
        for (int bit = 0; bit < 64; ++bit) {
            if (!(block.candidates >> bit & 1)) continue;
            std::size_t before = block.keptBefore;
            for (int lower = 0; lower < bit; ++lower) before += block.kept >> lower & 1;
            found.emplace_back(block.at + std::size_t(bit), before);
        }
    }
    return found;
}

TEST(KeptBytesTest, EveryKernelPointsOutTheSameCandidatesForNotes) {
    static const char* const kPieces[] = {"d(1", " ",   "0)", "D(",   ".5",   "-", "ABC", "\n",
                                          "x",   "(((", "99", "Left", "COLR", "Z", "rt",  "pen"};
    std::string text;
    test::RandomScript(kPieces, 99).appendUntil(text, 8192);
    const std::vector<std::uint8_t> backing(text.begin(), text.end());
    std::vector<NoteCandidates::Block> blocks(backing.size() / 16 + 2);
    for (const KeptBytesKernel& kernel : keptBytesKernels()) {
        for (std::size_t length = 0; length <= 300; ++length) {
            for (const auto& [lastKept, lastUpper, lastLetter] :
                 {std::tuple{false, false, false}, std::tuple{true, false, false},
                  std::tuple{false, true, true}, std::tuple{true, false, true}}) {
                const std::size_t start = (length * 53) % 4096;
                const std::vector<std::uint8_t> block(backing.begin() + start,
                                                      backing.begin() + start + length);
                std::vector<std::uint8_t> out(block.size());
                NoteCandidates notes;
                notes.blocks = blocks.data();
                notes.lastKept = lastKept;
                notes.lastUpper = lastUpper;
                notes.lastLetter = lastLetter;
                out.resize(kernel.copyNoting(block.data(), block.size(), out.data(), notes));
                ASSERT_EQ(out, keptByTheRule(block))
                    << kernelLevelName(kernel.level) << " " << length;
                ASSERT_EQ(candidatesFound(notes),
                          candidatesByTheRule(block, lastKept, lastUpper, lastLetter))
                    << kernelLevelName(kernel.level) << ", length " << length;
                ASSERT_EQ(notes.lastUpper, block.empty() ? lastUpper : isUpperCase(block.back()))
                    << kernelLevelName(kernel.level) << ", length " << length;
                ASSERT_EQ(notes.lastLetter, block.empty() ? lastLetter : isLetter(block.back()))
                    << kernelLevelName(kernel.level) << ", length " << length;
                ASSERT_EQ(notes.lastKept, block.empty() ? lastKept : isKeptByte(block.back()))
                    << kernelLevelName(kernel.level) << ", length " << length;
                const std::uint8_t* lastKeptByte = nullptr;
                for (const std::uint8_t& c : block) {
                    if (isKeptByte(c)) lastKeptByte = &c;
                }
                ASSERT_EQ(notes.lastKeptByte, lastKeptByte)
                    << kernelLevelName(kernel.level) << ", length " << length;
            }
        }
    }
}

}  // namespace
}  // namespace zelva

namespace zelva {
namespace {

// Every byte value in every lane, and beside a kept, a dropped and an upper-case byte, so that each
// class the kernels compute (kept, a digit or "-" or a bracket, an upper-case letter) is tied to
// the rule for all 256 bytes: the blocks are long enough for whole vectors and a tail.
TEST(KeptBytesTest, EveryKernelClassifiesEachByteAsTheRuleSays) {
    constexpr std::size_t kLength = 3 * 64 + 17;
    std::vector<NoteCandidates::Block> blocks(kLength / 16 + 2);
    for (const KeptBytesKernel& kernel : keptBytesKernels()) {
        for (int value = 0; value < 256; ++value) {
            const auto b = std::uint8_t(value);
            for (const std::uint8_t other :
                 {b, std::uint8_t('a'), std::uint8_t(' '), std::uint8_t('A')}) {
                std::vector<std::uint8_t> block(kLength, b);
                for (std::size_t i = 1; i < kLength; i += 2) block[i] = other;
                std::vector<std::uint8_t> out(block.size());
                NoteCandidates notes;
                notes.blocks = blocks.data();
                out.resize(kernel.copyNoting(block.data(), block.size(), out.data(), notes));
                ASSERT_EQ(out, keptByTheRule(block))
                    << kernelLevelName(kernel.level) << ", byte " << value;
                ASSERT_EQ(candidatesFound(notes), candidatesByTheRule(block, false, false))
                    << kernelLevelName(kernel.level) << ", byte " << value << " beside "
                    << int(other);
                ASSERT_EQ(keptBy(kernel, block), keptByTheRule(block))
                    << kernelLevelName(kernel.level) << ", byte " << value << " beside "
                    << int(other);
            }
        }
    }
}

}  // namespace
}  // namespace zelva
