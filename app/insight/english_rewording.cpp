#include "app/insight/english_rewording.h"

#include <iterator>
#include <string_view>
#include <unordered_map>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "runner/places/text_quoting.h"

namespace zelva {

namespace {

// The translations stand with the window's other words for warnings.
QString translatedWords(const char* english) {
    return QCoreApplication::translate("zelva::ExplainedText", english);
}

// Descriptions whose parts the warning's facts do not carry, in the runner's English.
constexpr const char* kDescriptions[] = {
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 passes over %2 and finds %3 where its number should start: %4"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 finds %2 where its number should start: %3"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 passes over %2 and starts its number inside the digits: it reads %3"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 has capitals, which the cleaning drops, so it does not %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the script draws nothing: the pen never goes down"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "the script draws nothing: no move with the pen down"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "this line lies wholly outside the %1 x %2 picture"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "this line lies wholly outside the %1 x %2 picture, and 1 more line does"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "this line lies wholly outside the %1 x %2 picture, and %3 more lines do"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 runs instead: %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 inside a number is dropped: the number reads %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "%1 %2 in %3; zelva has no such command"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 %2 in %3; zelva has no such command, and it does nothing here"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 is zelva's own command, but its number is not written as zelva reads it: "
                      "whole, in parentheses"),
};

// Every advice the runner gives, in its English. "end the number before it, as in %1" is left
// to the window's "did you mean", which says as much.
constexpr const char* kAdvice[] = {
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "put a byte that is no command before it, as in \"x\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "if %1 is not meant as a command, write it as %2, which the cleaning drops"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "separate the colour's parts with one byte, as in %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "%1 passes over %2 before its number: did you mean %3?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "give it its number, as in %1"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "write comments in upper case, which the cleaning drops; if %1 is not meant as a "
        "command, write it as %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "numbers are whole: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "write the number without it, as in %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "write the minus first, as in %1, or leave it out, as in %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a part goes from 0 to 255: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "write a number from -2147483648 to 2147483647"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "to turn right, did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "to turn right, write a byte other than \"o\" after \"h\", as in \"hz(90)\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "numbers are written out in digits: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a number is digits alone: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "a width above 0 puts the pen down: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "move after a pen above 0, as in \"pen(1) forward(100)\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "put the pen down first, as in \"pen(1)\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "the turtle starts at (400, 400), heading up: shorten the moves or turn back "
                      "sooner"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva moves back by a negative distance: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "say which way: %1 or %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva turns only by an angle from where it heads: %1 or %2"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the pen's number is its width: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva's pen sets the width and puts the pen down: did you mean %1?"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "zelva reads a colour's parts as blue, green, red, one byte apart, and these look "
        "like red, green, blue: did you mean %1?"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva writes a colour as \"colr\": did you mean %1?"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "write a colour as \"colr(0x0x255)\": blue, green and red, 0..255 each, one byte "
        "apart (that one is red)"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "zelva has no loops: write the commands out, or make the script with a program"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "zelva cannot go to a place: turn and move the turtle back to where it started"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "a script cannot clear the picture: the window's \"Clear picture\" (Ctrl+L) "
                      "does"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva cannot go to a point: get there with turns and moves, the pen up with "
                      "\"pen(0)\""),
    QT_TRANSLATE_NOOP("zelva::ExplainedText",
                      "zelva has no circle: draw one of short moves and turns, as \"forward(10) "
                      "right(10)\" 36 times"),
    QT_TRANSLATE_NOOP(
        "zelva::ExplainedText",
        "a script has no speed: the window's \"Run slowly\" shows the drawing step by "
        "step"),
};

// The parts that are words of the runner's own: what a command does, a byte's name, a colour's
// part, the verb a capitalised word does not do, what a learner's word means and where from.
constexpr const char* kParts[] = {
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it moves %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it turns right by %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it turns left by %1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the pen goes up"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the pen goes down, %1 wide"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "its %1 part is 0"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it reads 0"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it ends at \"o\" and does not turn"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the colour becomes blue %1, green %2, red %3"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "it runs"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a space"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a line break"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a carriage return"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "a tab"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "the end of the script"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "byte 0x%1"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "blue"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "green"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "red"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "moves forward"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "moves back"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns right"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns left"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "turns to a heading"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "lifts the pen"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "puts the pen down"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "sets the pen's width"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "sets the pen's colour"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "repeats commands"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "goes back to the start"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "clears the screen"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "moves to a point"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "draws a circle"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "sets the turtle's speed"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "Logo"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "Python's turtle"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "KTurtle"),
    QT_TRANSLATE_NOOP("zelva::ExplainedText", "other turtle tools"),
};

// What a capitalised word does not do ("... so it does not turn left"): a verb of its own,
// apart from the parts, as a language may word it apart from the same words elsewhere.
struct Verb {
    const char* english;
    const char* words;
};
constexpr Verb kVerbs[] = {
    {"move", QT_TRANSLATE_NOOP("zelva::ExplainedText", "so it does not move")},
    {"turn right", QT_TRANSLATE_NOOP("zelva::ExplainedText", "so it does not turn right")},
    {"turn left", QT_TRANSLATE_NOOP("zelva::ExplainedText", "so it does not turn left")},
    {"set the pen", QT_TRANSLATE_NOOP("zelva::ExplainedText", "so it does not set the pen")},
    {"set the colour", QT_TRANSLATE_NOOP("zelva::ExplainedText", "so it does not set the colour")},
    {"run", QT_TRANSLATE_NOOP("zelva::ExplainedText", "so it does not run")},
};

// The template as a pattern: its words as they are, each %N a part.
const QRegularExpression& patternOf(const char* english) {
    static thread_local std::unordered_map<const char*, QRegularExpression> patterns;
    auto found = patterns.find(english);
    if (found != patterns.end()) return found->second;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    const QString words = QString::fromUtf8(english);
    QString pattern = QStringLiteral("^");
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(words); it.hasNext();) {
        const auto match = it.next();
        pattern += QRegularExpression::escape(words.mid(at, match.capturedStart() - at));
        pattern += QStringLiteral("(.*?)");
        at = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(words.mid(at)) + QStringLiteral("$");
    return patterns
        .emplace(english,
                 QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption))
        .first->second;
}

std::optional<QString> matched(const char* const* templates, std::size_t count,
                               const QString& english);

// One part as the user's language has it.
QString part(const QString& english) {
    if (english.size() >= 2 && english.startsWith(QLatin1Char('"')) &&
        english.endsWith(QLatin1Char('"'))) {
        // Bytes of the script, shown as the window shows them, in the language's quotes.
        const QByteArray bytes = english.mid(1, english.size() - 2).toUtf8();
        return QCoreApplication::translate("zelva::ExplainedText", "\"%1\"")
            .arg(QString::fromStdString(quoted(
                std::string_view(bytes.data(), std::size_t(bytes.size())), Quoting::Message)));
    }
    for (const Verb& verb : kVerbs) {
        if (english == QLatin1String(verb.english)) return translatedWords(verb.words);
    }
    if (auto words = matched(kParts, std::size(kParts), english)) return *words;
    return english;
}

std::optional<QString> matched(const char* const* templates, std::size_t count,
                               const QString& english) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto match = patternOf(templates[i]).match(english);
        if (!match.hasMatch()) continue;
        QString words = translatedWords(templates[i]);
        QStringList parts;
        for (int n = 1; n <= match.lastCapturedIndex(); ++n) parts << part(match.captured(n));
        // All at once: a part's own "%1" is not filled again.
        switch (parts.size()) {
            case 0: return words;
            case 1: return words.arg(parts[0]);
            case 2: return words.arg(parts[0], parts[1]);
            case 3: return words.arg(parts[0], parts[1], parts[2]);
            default: return words.arg(parts[0], parts[1], parts[2], parts[3]);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> rewordedDescription(const std::string& english) {
    return matched(kDescriptions, std::size(kDescriptions), QString::fromStdString(english));
}

std::optional<QString> rewordedAdvice(const std::string& english) {
    return matched(kAdvice, std::size(kAdvice), QString::fromStdString(english));
}

}  // namespace zelva
