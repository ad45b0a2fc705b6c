/*
 * Turns the note of a word borrowed from elsewhere into a warning that says what the word means,
 * what to write instead and, in some cases, an edit that does it. The note's text begins with the
 * word; what follows it is parsed into numbers, and the word's table entry together with those
 * numbers picks the advice. A number that is missing or unreadable is filled with a default in the
 * advice, but such a guess must not reach the edit. Nothing is kept between calls: all that is
 * learnt goes into the warning added to the caller's list.
 */
#include "runner/diagnostics/learner_slips.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "runner/cleaning/learner_words.h"
#include "runner/diagnostics/warning_building.h"
#include "runner/diagnostics/warning_words.h"
#include "runner/language/command_rules.h"

namespace zelva {

namespace {

bool inNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

// A number as a learner writes it, whole: "2.5e2" is 250, "100.5" 100.
std::optional<long long> wholeValue(std::string_view token) {
    // std::from_chars takes a leading minus but no plus, so "+50" would fail without this.
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be used up: "10-20" stops after the 10 and gives no value rather than a
    // wrong one.
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    value = std::trunc(value);
    // Checked before the cast, since converting a double that does not fit is undefined. The
    // fraction is already gone, so 2147483647.9 still passes as 2147483647.
    if (value < -2147483648.0 || value > 2147483647.0) return std::nullopt;
    return static_cast<long long>(value);
}

// Falls back to `otherwise` both when there are too few numbers and when the one at `i` could not
// be read.
std::string number(const LearnerArgument& argument, std::size_t i, long long otherwise) {
    const long long value =
        i < argument.numbers.size() && argument.numbers[i] ? *argument.numbers[i] : otherwise;
    return std::to_string(value);
}

bool hasTrigger(std::string_view word) {
    for (const char c : word) {
        if (isTrigger(std::uint8_t(c))) return true;
    }
    return false;
}

// An empty `corrected` means there is advice in words only, and then no edit is offered.
struct Advice {
    std::string corrected;  // what to write, when a text does what the writer meant
    std::string words;
};

// `text` starts with the word itself and `wordLength` is where its argument begins, an index the
// colour case relies on.
Advice advise(const LearnerWord& entry, const LearnerArgument& argument, std::string_view text,
              std::size_t wordLength) {
    const auto didYouMean = [](std::string corrected) {
        Advice advice{std::move(corrected), {}};
        advice.words = say(Say::DidYouMean, {inQuotes(advice.corrected)});
        return advice;
    };
    const auto with = [](Say what, std::string corrected) {
        Advice advice{std::move(corrected), {}};
        advice.words = say(what, {inQuotes(advice.corrected)});
        return advice;
    };
    const bool given = !argument.numbers.empty() && argument.numbers[0].has_value();
    switch (entry.meaning) {
        case LearnerMeaning::Forward:
            return didYouMean("forward(" + number(argument, 0, 100) + ")");
        case LearnerMeaning::Back: {
            // Going back is a forward with the sign turned: 50 gives forward(-50), and -50 gives
            // forward(50).
            const long long distance = given ? *argument.numbers[0] : 100;
            return with(Say::LearnerBack, "forward(" + std::to_string(-distance) + ")");
        }
        case LearnerMeaning::Right: return didYouMean("right(" + number(argument, 0, 90) + ")");
        case LearnerMeaning::Left: return didYouMean("left(" + number(argument, 0, 90) + ")");
        case LearnerMeaning::Turn:
        case LearnerMeaning::Heading: {
            // The word does not say which way to turn, so both commands are shown and `corrected`
            // stays empty.
            const std::string angle = number(argument, 0, 90);
            return {
                {},
                say(entry.meaning == LearnerMeaning::Turn ? Say::LearnerTurn : Say::LearnerHeading,
                    {inQuotes("right(" + angle + ")"), inQuotes("left(" + angle + ")")})};
        }
        case LearnerMeaning::PenUp: return didYouMean("pen(0)");
        case LearnerMeaning::PenDown: return with(Say::LearnerPenDown, "pen(1)");
        case LearnerMeaning::PenWidth:
            return with(Say::LearnerPenWidth, "pen(" + number(argument, 0, 2) + ")");
        case LearnerMeaning::Colour: {
            const bool three = argument.numbers.size() == 3 && argument.numbers[0] &&
                               argument.numbers[1] && argument.numbers[2];
            if (!three) return {{}, say(Say::LearnerColourHow)};
            // With separators that already suit zelva, only the word is replaced and the argument
            // is copied as written, order included. Otherwise the numbers are reversed: (255, 128,
            // 0) becomes colr(0x128x255).
            if (argument.zelvaSeparated && text.size() > wordLength && text[wordLength] == '(') {
                return with(Say::LearnerColourName, "colr" + std::string(text.substr(wordLength)));
            }
            // Written as red, green, blue: zelva's order is the other way round.
            return with(Say::LearnerColourRgb, "colr(" + number(argument, 2, 0) + "x" +
                                                   number(argument, 1, 0) + "x" +
                                                   number(argument, 0, 0) + ")");
        }
        case LearnerMeaning::Repeat: return {{}, say(Say::LearnerRepeat)};
        case LearnerMeaning::Home: return {{}, say(Say::LearnerHome)};
        case LearnerMeaning::Clear: return {{}, say(Say::LearnerClear)};
        case LearnerMeaning::GoTo: return {{}, say(Say::LearnerGoTo)};
        case LearnerMeaning::Circle: return {{}, say(Say::LearnerCircle)};
        case LearnerMeaning::Speed: return {{}, say(Say::LearnerSpeed)};
    }
    return {};
}

}  // namespace

LearnerArgument learnerArgument(std::string_view text) {
    LearnerArgument argument;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '(')) ++i;
    std::size_t numbersSeen = 0;
    while (i < text.size() && text[i] != ')') {
        // An "e" can continue a number but not start one, so letters in stray words are skipped as
        // part of the gap.
        if (!inNumber(text[i]) || text[i] == 'e' || text[i] == 'E') {
            // Between two numbers: one byte other than a comma or a space, as zelva's colours.
            std::size_t gap = i;
            while (i < text.size() && text[i] != ')' &&
                   !(inNumber(text[i]) && text[i] != 'e' && text[i] != 'E'))
                ++i;
            // A gap before the first number or after the last separates nothing, so it leaves the
            // flag alone.
            if (numbersSeen > 0 && i < text.size() && text[i] != ')') {
                const std::string_view between = text.substr(gap, i - gap);
                if (between.size() != 1 || between[0] == ',' || between[0] == ' ')
                    argument.zelvaSeparated = false;
            }
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && inNumber(text[i])) ++i;
        // An unreadable token still takes its place in the list, so the numbers after it keep
        // their positions.
        argument.numbers.push_back(wholeValue(text.substr(start, i - start)));
        ++numbersSeen;
    }
    return argument;
}

Warning& warnLearnerWord(const ScriptNote& note, std::vector<Warning>& out) {
    const LearnerWord& entry = kLearnerWords[note.byte];
    const std::string_view text(note.text.data(), note.textLength);
    const std::string_view word = text.substr(0, note.wordLength);
    // The phrases from MeansForward on must stand in the same order as the LearnerMeaning values,
    // and those from FromLogo on in the order of the origins; a value added to one list alone
    // shifts the words.
    const std::string meaning =
        say(Say(std::size_t(Say::MeansForward) + std::size_t(entry.meaning)));
    const std::string origin = say(Say(std::size_t(Say::FromLogo) + std::size_t(entry.origin)));
    const PlaceRef at = PlaceRef::byteAt(note.offset, note.keptAfter);
    std::string said = entry.zelvasOwn
                           ? say(Say::LearnerOwnWord, {inQuotes(note.textCut ? word : text)})
                           : say(hasTrigger(word) ? Say::LearnerWord : Say::LearnerWordNothing,
                                 {inQuotes(word), meaning, origin});
    Warning& warning =
        addWarning(out, WarningKind::LearnerWord, at, std::move(said), note.keptAfter);
    warning.trigger = std::uint8_t(word[0]);
    warning.part = note.byte;
    warning.written = std::string(word);
    const LearnerArgument argument = learnerArgument(text.substr(note.wordLength));
    Advice advice = advise(entry, argument, text, note.wordLength);
    warning.corrected = std::move(advice.corrected);
    warning.advice = std::move(advice.words);
    // A number guessed is advice, not an edit: the edit keeps to what the script says.
    const bool numberGiven = !argument.numbers.empty() && argument.numbers[0].has_value();
    const bool needsNumber =
        entry.meaning != LearnerMeaning::PenUp && entry.meaning != LearnerMeaning::PenDown;
    // A cut text gets no edit, as its argument may be incomplete. A bare "forward" is advised as
    // forward(100) but not edited, while pen up and pen down need no number.
    if (!warning.corrected.empty() && !note.textCut && (numberGiven || !needsNumber)) {
        warning.fixes.push_back(replacingBytes(at, note.textLength, warning.corrected));
    }
    return warning;
}

}  // namespace zelva
