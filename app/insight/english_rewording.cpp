#include "app/insight/english_rewording.h"

#include <iterator>
#include <string_view>
#include <unordered_map>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "runner/diagnostics/warning_words.h"
#include "runner/places/text_quoting.h"

namespace zelva {

namespace {

// The translations stand with the window's other words for warnings.
QString translatedWords(const char* english) {
    return QCoreApplication::translate("zelva::ExplainedText", english);
}

// Descriptions whose parts the warning's facts do not carry, in the runner's English.
constexpr Say kDescriptions[] = {
    Say::NoNumberPassing,    Say::NoNumber,
    Say::NumberCut,          Say::CapitalWord,
    Say::NothingDrawnPenUp,  Say::NothingDrawnNoMove,
    Say::LinesOutside,       Say::LinesOutsideOneMore,
    Say::LinesOutsideMore,   Say::RunsInstead,
    Say::DroppedInNumber,    Say::LearnerWord,
    Say::LearnerWordNothing, Say::LearnerOwnWord,
};

// Every advice the runner gives, in its English. "end the number before it, as in %1" is left
// to the window's "did you mean", which says as much.
constexpr Say kAdvice[] = {
    Say::DidYouMean,          Say::PutAByteFirst,         Say::WriteInUpperCase,
    Say::SeparateColourParts, Say::PassesOverBytes,       Say::GiveItItsNumber,
    Say::CommentsInUpperCase, Say::NumbersAreWhole,       Say::WriteWithoutIt,
    Say::MinusFirst,          Say::PartFrom0To255,        Say::NumberInRange,
    Say::TurnRightDidYouMean, Say::TurnRightWriteAnother, Say::DigitsWrittenOut,
    Say::DigitsAlone,         Say::WidthAbove0,           Say::MoveAfterPen,
    Say::PenDownFirst,        Say::ShortenTheMoves,       Say::LearnerBack,
    Say::LearnerTurn,         Say::LearnerHeading,        Say::LearnerPenDown,
    Say::LearnerPenWidth,     Say::LearnerColourRgb,      Say::LearnerColourName,
    Say::LearnerColourHow,    Say::LearnerRepeat,         Say::LearnerHome,
    Say::LearnerClear,        Say::LearnerGoTo,           Say::LearnerCircle,
    Say::LearnerSpeed,
};

// The parts that are words of the runner's own: what a command does, a byte's name, a colour's
// part, the verb a capitalised word does not do, what a learner's word means and where from.
constexpr Say kParts[] = {
    Say::MovesBy,    Say::TurnsRightBy, Say::TurnsLeftBy,     Say::PenGoesUp,     Say::PenGoesDown,
    Say::PartIsZero, Say::ReadsZero,    Say::EndsAtO,         Say::ColourBecomes, Say::Runs,
    Say::ASpace,     Say::ALineBreak,   Say::ACarriageReturn, Say::ATab,          Say::TheEnd,
    Say::ByteValue,  Say::Blue,         Say::Green,           Say::Red,           Say::MeansForward,
    Say::MeansBack,  Say::MeansRight,   Say::MeansLeft,       Say::MeansTurn,     Say::MeansHeading,
    Say::MeansPenUp, Say::MeansPenDown, Say::MeansPenWidth,   Say::MeansColour,   Say::MeansRepeat,
    Say::MeansHome,  Say::MeansClear,   Say::MeansGoTo,       Say::MeansCircle,   Say::MeansSpeed,
    Say::FromLogo,   Say::FromPython,   Say::FromKTurtle,     Say::FromOthers,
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

std::optional<QString> matched(const Say* templates, std::size_t count, const QString& english);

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

std::optional<QString> matched(const Say* templates, std::size_t count, const QString& english) {
    for (std::size_t i = 0; i < count; ++i) {
        const char* const runnersWords = sayTemplate(templates[i]);
        const auto match = patternOf(runnersWords).match(english);
        if (!match.hasMatch()) continue;
        QString words = translatedWords(runnersWords);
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
