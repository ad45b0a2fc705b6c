#include "app/insight/explained_text.h"

#include <QStringList>

#include "app/insight/english_rewording.h"
#include "runner/cleaning/learner_words.h"
#include "runner/diagnostics/warning_kinds.h"
#include "runner/diagnostics/warning_words.h"
#include "runner/diagnostics/web_color.h"
#include "runner/places/text_quoting.h"

namespace zelva {

namespace {

// Bytes from a script as the window shows them: quoted as a terminal would show them, so that
// no control, line break or bidirectional override of the script acts on the window's text.
QString shown(std::string_view bytes) {
    return QString::fromStdString(quoted(bytes, Quoting::Message));
}

QString letter(std::uint8_t byte) {
    return shown(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

QString pointText(std::int32_t x, std::int32_t y) {
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

}  // namespace

QString ExplainedText::place(const ScriptPlace& place) {
    return QStringLiteral("%1:%2").arg(place.line).arg(place.column);
}

QString ExplainedText::bytes(const ExplainedCommand& command) {
    QString text = shown(command.bytes);
    if (command.bytesCut) text += QStringLiteral("...");
    return text;
}

QString ExplainedText::numbers(const ExplainedCommand& command) {
    QStringList numbers;
    for (int i = 0; i < command.numberCount; ++i) numbers << QString::number(command.numbers[i]);
    return numbers.join(QLatin1Char(' '));
}

QString ExplainedText::colour(const ExplainedCommand& command) {
    if (command.numberCount != 3 || !command.color) return tr("colour %1").arg(numbers(command));
    char web[kWebColorLength];
    writeWebColor(web, *command.color);
    return tr("colour %1 (blue %2, green %3, red %4)")
        .arg(QLatin1String(web, kWebColorLength))
        .arg(command.numbers[0])
        .arg(command.numbers[1])
        .arg(command.numbers[2]);
}

QString ExplainedText::effect(const ExplainedCommand& command) {
    QString what;
    switch (command.command) {
        case Command::Move: what = tr("move %1").arg(numbers(command)); break;
        case Command::TurnRight: what = tr("turn right %1").arg(numbers(command)); break;
        case Command::TurnLeft: what = tr("turn left %1").arg(numbers(command)); break;
        case Command::SetPen: what = tr("pen %1").arg(numbers(command)); break;
        case Command::SetColor: what = colour(command); break;
        case Command::None: break;
    }
    const TurtleState& after = command.after;
    QString text = tr("%1: at %2, heading %3, pen %4")
                       .arg(what.trimmed(), pointText(clientX(after.posX), clientY(after.posY)))
                       .arg(heading(after.heading))
                       .arg(after.penWidth > 0 ? QString::number(after.penWidth) : tr("up"));
    if (command.line) {
        const DrawnLine& line = *command.line;
        text += tr(", line %1 to %2")
                    .arg(pointText(line.fromX, line.fromY), pointText(line.toX, line.toY));
    }
    return text;
}

QString ExplainedText::heading(std::int32_t heading) {
    // In 64 bits: the remainder of the lowest heading is negative, and adding 360 to it must
    // not overflow.
    const std::int64_t folded = (std::int64_t{heading} % 360 + 360) % 360;
    if (folded == heading) return QString::number(folded);
    return tr("%1 (total %2)").arg(folded).arg(heading);
}

QString ExplainedText::summary(const ExplainedCommand& command) {
    QString text = tr("%1 #%2 \"%3\" %4")
                       .arg(place(command.trigger))
                       .arg(command.index)
                       .arg(bytes(command), effect(command));
    for (const Warning& each : command.warnings)
        text += tr("; %1: %2").arg(place(each.place), warning(each)) + notes(each);
    return text;
}

QString ExplainedText::notes(const Warning& warning) {
    QString text;
    for (const Warning& note : warning.notes)
        text += tr("; %1: note: %2").arg(place(note.place), ExplainedText::warning(note));
    return text;
}

QString ExplainedText::summary(const IndexedLine& line) {
    QString text = summary(line.command);
    if (line.warningsCut) text += QStringLiteral("; ...");
    return text;
}

QString ExplainedText::warning(const Warning& warning, bool advice) {
    const WarningParts parts = warningParts(warning);
    return advice ? parts.description + parts.advice : parts.description;
}

ExplainedText::WarningParts ExplainedText::warningParts(const Warning& warning) {
    const char* const kindWords = kindRow(warning.kind).windowWords;
    const QString words = tr(kindWords);
    // English itself keeps the runner's own text, which says more than the kind's words.
    if (words == QLatin1String(kindWords)) {
        if (warning.advice.empty()) return {shown(warning.text), {}};
        return {shown(warning.text), QStringLiteral("; ") + shown(warning.advice)};
    }
    // The runner's own description where the warning's facts say less than it does (the bytes
    // passed over, what runs instead, why nothing is drawn), else the kind's words.
    const QString description =
        rewordedDescription(warning.text).value_or(translated(warning, words));
    if (warning.advice.empty()) return {description, {}};
    // The advice as specific as the runner's: its reasons and every text it suggests.
    if (const auto advice = rewordedAdvice(warning.advice))
        return {description, QStringLiteral("; ") + *advice};
    // Else, where it shows the text to write instead and the user's language has the words.
    static constexpr const char* kDidYouMean = QT_TR_NOOP("; did you mean \"%1\"?");
    const QString didYouMean = tr(kDidYouMean);
    if (warning.corrected.empty() || didYouMean == QLatin1String(kDidYouMean))
        return {description, {}};
    return {description, didYouMean.arg(shown(warning.corrected))};
}

QString ExplainedText::learnerWord(const Warning& warning, const QString& words) {
    const auto index = std::size_t(warning.part);
    if (index >= kLearnerWords.size()) return words.arg(shown(warning.written), {}, {});
    const LearnerWord& entry = kLearnerWords[index];
    // The runner's words for what it means and where it comes from, in the user's language.
    const Say meaning = Say(std::size_t(Say::MeansForward) + std::size_t(entry.meaning));
    const Say origin = Say(std::size_t(Say::FromLogo) + std::size_t(entry.origin));
    return words.arg(shown(warning.written), tr(sayTemplate(meaning)), tr(sayTemplate(origin)));
}

QString ExplainedText::colourPart(int part) {
    switch (part) {
        case 0: return tr("blue");
        case 1: return tr("green");
        default: return tr("red");
    }
}

QString ExplainedText::translated(const Warning& warning, const QString& words) {
    switch (warning.kind) {
        case WarningKind::NoNumber: {
            // Byte 26 stands for the script's end.
            const QString found = warning.byte == 26 ? tr("the end of the script")
                                                     : tr("\"%1\"").arg(letter(warning.byte));
            // A colour's part names itself: the green and the red part are two slips.
            if (warning.trigger == 'c') {
                return tr("\"%1\" finds %2 where its number should start: its %3 part is 0")
                    .arg(letter(warning.trigger), found, colourPart(warning.part));
            }
            return words.arg(letter(warning.trigger), found);
        }
        case WarningKind::DroppedInNumber:
        case WarningKind::FirstByteTrigger:
        case WarningKind::UpperCaseTrigger: return words.arg(letter(warning.trigger));
        case WarningKind::NumberCut: return words.arg(letter(warning.trigger)).arg(warning.value);
        case WarningKind::TriggerSkipped:
        case WarningKind::TriggerEndsNumber:
            return words.arg(letter(warning.trigger), letter(warning.byte));
        case WarningKind::ColorWraps:
            return words.arg(colourPart(warning.part), shown(warning.written))
                .arg(warning.value & 0xFF);
        case WarningKind::NumberWraps: return words.arg(shown(warning.written)).arg(warning.value);
        case WarningKind::NothingDrawn: return words;
        case WarningKind::LinesOutside: return words.arg(warning.value);
        case WarningKind::CapitalWord: return words.arg(shown(warning.written));
        case WarningKind::NoTurn: return words.arg(shown(warning.passed));
        case WarningKind::NumberEndsEarly:
            return words.arg(letter(warning.trigger))
                .arg(warning.value)
                .arg(letter(warning.byte), shown(warning.passed));
        case WarningKind::MinusInside: return words.arg(shown(warning.written)).arg(warning.value);
        case WarningKind::PenLifted: return words.arg(warning.value);
        case WarningKind::RunsInstead: return words.arg(letter(warning.trigger));
        case WarningKind::LearnerWord: return learnerWord(warning, words);
    }
    return words;
}

}  // namespace zelva
