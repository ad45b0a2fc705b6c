// The learner's words: the commands of the turtle tools people come to zelva from (Logo,
// Python's turtle, KTurtle and the like), as they write them in lower case. zelva's cleaning keeps
// them, and its rules then read only their trigger letters, so such a word does something else or
// nothing at all. The cleaning pass notes each where it stands (script_notes.h); the warnings
// say what the writer meant and how zelva writes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelva {

// What a learner's word means where it comes from.
enum class LearnerMeaning : std::uint8_t {
    Forward,
    Back,
    Right,
    Left,
    Turn,  // a turn that does not say which way
    Heading,
    PenUp,
    PenDown,
    PenWidth,
    Colour,
    Repeat,
    Home,
    Clear,
    GoTo,
    Circle,
    Speed,
};

enum class LearnerOrigin : std::uint8_t { Logo, Python, KTurtle, Others };

struct LearnerWord {
    std::string_view word;
    LearnerMeaning meaning;
    LearnerOrigin origin;
    // Noted only before "(" or a number: an everyday word ("left", "up", "home") that reads as
    // a command only with its argument.
    bool needsArgument;
    // zelva has the command under this very word: noted only where its argument is not
    // written as zelva reads it ("forward 100", "right(2.5e2)").
    bool zelvasOwn;
};

inline constexpr std::array kLearnerWords{
    LearnerWord{"fd", LearnerMeaning::Forward, LearnerOrigin::Logo, false, true},
    LearnerWord{"forward", LearnerMeaning::Forward, LearnerOrigin::Python, true, true},
    LearnerWord{"bk", LearnerMeaning::Back, LearnerOrigin::Logo, false, false},
    LearnerWord{"back", LearnerMeaning::Back, LearnerOrigin::Logo, true, false},
    LearnerWord{"backward", LearnerMeaning::Back, LearnerOrigin::Python, true, false},
    LearnerWord{"rt", LearnerMeaning::Right, LearnerOrigin::Logo, false, false},
    LearnerWord{"right", LearnerMeaning::Right, LearnerOrigin::Python, true, true},
    LearnerWord{"turnright", LearnerMeaning::Right, LearnerOrigin::KTurtle, false, false},
    LearnerWord{"lt", LearnerMeaning::Left, LearnerOrigin::Logo, false, false},
    LearnerWord{"left", LearnerMeaning::Left, LearnerOrigin::Python, true, true},
    LearnerWord{"turnleft", LearnerMeaning::Left, LearnerOrigin::KTurtle, false, false},
    LearnerWord{"turn", LearnerMeaning::Turn, LearnerOrigin::Others, true, false},
    LearnerWord{"direction", LearnerMeaning::Heading, LearnerOrigin::KTurtle, true, false},
    LearnerWord{"pu", LearnerMeaning::PenUp, LearnerOrigin::Logo, false, false},
    LearnerWord{"penup", LearnerMeaning::PenUp, LearnerOrigin::Logo, false, false},
    LearnerWord{"up", LearnerMeaning::PenUp, LearnerOrigin::Python, true, false},
    LearnerWord{"pd", LearnerMeaning::PenDown, LearnerOrigin::Logo, false, false},
    LearnerWord{"pendown", LearnerMeaning::PenDown, LearnerOrigin::Logo, false, false},
    LearnerWord{"down", LearnerMeaning::PenDown, LearnerOrigin::Python, true, false},
    LearnerWord{"setpensize", LearnerMeaning::PenWidth, LearnerOrigin::Logo, false, false},
    LearnerWord{"pensize", LearnerMeaning::PenWidth, LearnerOrigin::Python, false, false},
    LearnerWord{"width", LearnerMeaning::PenWidth, LearnerOrigin::Python, true, false},
    LearnerWord{"penwidth", LearnerMeaning::PenWidth, LearnerOrigin::KTurtle, false, false},
    LearnerWord{"setpc", LearnerMeaning::Colour, LearnerOrigin::Logo, false, false},
    LearnerWord{"setpencolor", LearnerMeaning::Colour, LearnerOrigin::Logo, false, false},
    LearnerWord{"pencolor", LearnerMeaning::Colour, LearnerOrigin::Python, false, false},
    LearnerWord{"color", LearnerMeaning::Colour, LearnerOrigin::Python, true, false},
    LearnerWord{"colour", LearnerMeaning::Colour, LearnerOrigin::Others, true, false},
    LearnerWord{"repeat", LearnerMeaning::Repeat, LearnerOrigin::Logo, true, false},
    LearnerWord{"home", LearnerMeaning::Home, LearnerOrigin::Logo, false, false},
    LearnerWord{"cs", LearnerMeaning::Clear, LearnerOrigin::Logo, false, false},
    LearnerWord{"goto", LearnerMeaning::GoTo, LearnerOrigin::Python, true, false},
    LearnerWord{"go", LearnerMeaning::GoTo, LearnerOrigin::KTurtle, true, false},
    LearnerWord{"circle", LearnerMeaning::Circle, LearnerOrigin::Python, true, false},
    LearnerWord{"speed", LearnerMeaning::Speed, LearnerOrigin::Python, true, false},
};

// The longest learner's word.
inline constexpr std::size_t kLongestLearnerWord = 11;

static_assert(
    [] {
        for (const LearnerWord& each : kLearnerWords) {
            if (each.word.size() < 2 || each.word.size() > kLongestLearnerWord) return false;
        }
        return true;
    }(),
    "learner's words are 2 to kLongestLearnerWord letters long");

// Whether some learner's word has `c` for its second letter: the cleaning kernels look for the
// words' starts by it.
constexpr bool isLearnerSecondLetter(std::uint8_t c) {
    for (const LearnerWord& each : kLearnerWords) {
        if (std::uint8_t(each.word[1]) == c) return true;
    }
    return false;
}

namespace detail {

// The words by their length and first letter, which most words of a script share with none:
// bit i of the entry of a length and letter for kLearnerWords[i].
static_assert(kLearnerWords.size() <= 64, "a learner's word is a bit of a 64-bit mask");
inline constexpr auto kLearnerWordsByLengthAndLetter = [] {
    std::array<std::array<std::uint64_t, 26>, kLongestLearnerWord + 1> table{};
    for (std::size_t i = 0; i < kLearnerWords.size(); ++i) {
        const std::string_view word = kLearnerWords[i].word;
        table[word.size()][std::size_t(word[0] - 'a')] |= std::uint64_t{1} << i;
    }
    return table;
}();

// Bit `second - 'a'` of row `first - 'a'`: the two letters begin a learner's word.
inline constexpr auto kLearnerWordStarts = [] {
    std::array<std::uint32_t, 26> starts{};
    for (const LearnerWord& each : kLearnerWords)
        starts[std::size_t(each.word[0] - 'a')] |= std::uint32_t{1} << (each.word[1] - 'a');
    return starts;
}();

}  // namespace detail

// The index of `word` among kLearnerWords, or -1. On the path of every word of a script that
// warns: a table and a compare of a few bytes.
inline int learnerWordIndex(std::string_view word) {
    if (word.size() < 2 || word.size() > kLongestLearnerWord || word[0] < 'a' || word[0] > 'z')
        return -1;
    for (std::uint64_t bits =
             detail::kLearnerWordsByLengthAndLetter[word.size()][std::size_t(word[0] - 'a')];
         bits != 0; bits &= bits - 1) {
        const int i = __builtin_ctzll(bits);
        const std::string_view each = kLearnerWords[std::size_t(i)].word;
        std::size_t j = 1;
        while (j < word.size() && each[j] == word[j]) ++j;
        if (j == word.size()) return i;
    }
    return -1;
}

// Whether some learner's word begins with the letters `first` and `second`: most lower-case
// words of a script are passed over by these two letters alone.
inline bool mayStartLearnerWord(std::uint8_t first, std::uint8_t second) {
    if (first < 'a' || first > 'z' || second < 'a' || second > 'z') return false;
    return (detail::kLearnerWordStarts[std::size_t(first - 'a')] >> (second - 'a')) & 1u;
}

}  // namespace zelva
