#include "runner/cleaning/learner_words.h"

namespace zelva {

namespace {

// Bit `second - 'a'` of row `first - 'a'`: the two letters begin a learner's word.
constexpr std::array<std::uint32_t, 26> kStarts = [] {
    std::array<std::uint32_t, 26> starts{};
    for (const LearnerWord& each : kLearnerWords)
        starts[std::size_t(each.word[0] - 'a')] |= std::uint32_t{1} << (each.word[1] - 'a');
    return starts;
}();

}  // namespace

bool mayStartLearnerWord(std::uint8_t first, std::uint8_t second) {
    if (first < 'a' || first > 'z' || second < 'a' || second > 'z') return false;
    return (kStarts[std::size_t(first - 'a')] >> (second - 'a')) & 1u;
}

}  // namespace zelva
