/*
 * Puts commands, their effects and their warnings into short texts for the user, in the user's
 * language where it has the words. Bytes that come from the script pass through shown() before
 * they join a text. The small pieces (place, bytes, numbers, effect) are built separately and put
 * together by summary(), which adds each warning with its notes. A warning takes one of two ways:
 * the runner's English as it stands, or a translated sentence that translated() fills from the
 * warning's fields. Nothing is kept from one call to the next.
 */
#include "app/explained_text.h"

#include <iterator>

#include <QStringList>

#include "runner/text_quoting.h"
#include "runner/warning_kinds.h"
#include "runner/web_color.h"

namespace zelva {

namespace {

// Bytes from a script as the window shows them: quoted as a terminal would show them, so that
// no control, line break or bidirectional override of the script acts on the window's text.
QString shown(std::string_view bytes) {
    return QString::fromStdString(quoted(bytes, Quoting::Message));
}

// The length of 1 is given because a lone byte has no terminator after it; the quoting then treats
// it as it would inside a longer text.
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
    // The dots are added after the quoting, so they mark a cut and are not part of the script's
    // bytes.
    if (command.bytesCut) text += QStringLiteral("...");
    return text;
}

QString ExplainedText::numbers(const ExplainedCommand& command) {
    QStringList numbers;
    // Only the first numberCount entries are read: three of them, 10, 20 and 30, give "10 20 30",
    // and a count of 0 gives an empty text.
    for (int i = 0; i < command.numberCount; ++i) numbers << QString::number(command.numbers[i]);
    return numbers.join(QLatin1Char(' '));
}

QString ExplainedText::colour(const ExplainedCommand& command) {
    // The parts can be named only when all three numbers and the resulting colour are there;
    // otherwise the numbers are shown bare. They come in the order blue, green, red, so 10 20 30
    // reads as blue 10, green 20, red 30.
    if (command.numberCount != 3 || !command.color) return tr("colour %1").arg(numbers(command));
    char web[kWebColorLength];
    // The buffer has no room for a terminator, which is why its length is passed along below.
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
    // trimmed() takes off the space left when a command has no numbers: "move " becomes "move",
    // and the text goes on with ": at". The turtle's position is converted by clientX() and
    // clientY(), while the ends of the line below are used as they come. A pen width of 0 or less
    // reads "up".
    QString text = tr("%1: at %2, heading %3, pen %4")
                       .arg(what.trimmed(), pointText(clientX(after.posX), clientY(after.posY)))
                       .arg(after.heading)
                       .arg(after.penWidth > 0 ? QString::number(after.penWidth) : tr("up"));
    if (command.line) {
        const DrawnLine& line = *command.line;
        text += tr(", line %1 to %2")
                    .arg(pointText(line.fromX, line.fromY), pointText(line.toX, line.toY));
    }
    return text;
}

QString ExplainedText::summary(const ExplainedCommand& command) {
    // Bytes and effect are filled in by one arg() call. In two calls, a "%4" among the script's
    // bytes would be taken for a placeholder and replaced by the effect.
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
    // Goes one level deep: notes attached to a note are not shown. The method is called by its
    // full name because the parameter hides it.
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
    // Translators' words for each kind, in the order of WarningKind; English itself keeps the
    // runner's own text, which says more.
    static constexpr const char* kWords[] = {
        QT_TR_NOOP("\"%1\" finds %2 where its number should start: it reads 0"),
        QT_TR_NOOP("\"%1\" starts its number inside a run of digits: it reads %2"),
        QT_TR_NOOP("a byte the cleaning drops stands inside the number of \"%1\""),
        QT_TR_NOOP("\"%1\" is passed over by \"%2\": it is not run"),
        QT_TR_NOOP("\"%1\" ends the number of \"%2\": it is not run"),
        QT_TR_NOOP("the %1 part %2 is outside 0..255: it counts as %3"),
        QT_TR_NOOP("%1 is outside the 32-bit range: it wraps to %2"),
        QT_TR_NOOP("\"%1\" is the first byte of the working copy: it is never run"),
        QT_TR_NOOP("upper-case \"%1\" is dropped by the cleaning: no command"),
        QT_TR_NOOP("the script draws nothing"),
        QT_TR_NOOP("%1 lines lie wholly outside the picture"),
        QT_TR_NOOP("\"%1\" has capitals, which the cleaning drops: it is no command"),
        QT_TR_NOOP("\"ho\" ends the command with no turn: \"%1\" is passed over"),
        QT_TR_NOOP("\"%1\" reads %2: its number ends at \"%3\", and \"%4\" is passed over"),
        QT_TR_NOOP("\"%1\" reads %2: a \"-\" anywhere in a number makes all of it negative"),
        QT_TR_NOOP("\"n\" reads %1, which lifts the pen: the script draws nothing"),
        QT_TR_NOOP("\"%1\" runs instead"),
    };
    // This checks the count alone. Two sentences in the wrong order would still compile, and each
    // would then be shown for the other's kind.
    static_assert(std::size(kWords) == kWarningKindCount, "the words of every kind of warning");
    const auto kind = static_cast<std::size_t>(warning.kind);
    const QString english = shown(advice ? fullText(warning) : warning.text);
    if (kind >= std::size(kWords)) return english;
    const QString words = tr(kWords[kind]);
    // tr() gives back its source text when it finds no translation, so equal texts mean that the
    // language has no words for this kind.
    if (words == QLatin1String(kWords[kind])) return english;
    // The advice, where it shows the text to write instead, when the user's language has it.
    static constexpr const char* kDidYouMean = QT_TR_NOOP("; did you mean \"%1\"?");
    const QString didYouMean = tr(kDidYouMean);
    // The suggestion needs a corrected text, an advice from the runner and a translation of its
    // own; if one is lacking, the translated sentence stands without it.
    if (!advice || warning.corrected.empty() || warning.advice.empty() ||
        didYouMean == QLatin1String(kDidYouMean)) {
        return translated(warning, words);
    }
    return translated(warning, words) + didYouMean.arg(shown(warning.corrected));
}

// The numbering follows the order of a colour's numbers in the script: 0 blue, 1 green, anything
// else red.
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
                // For trigger "c", found byte "x" and part 1 this says that "c" finds "x" where
                // its number should start and that its green part is 0.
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
        // The user sees the number as written and the low byte that counts: 300 becomes 44, and -1
        // becomes 255.
        case WarningKind::ColorWraps:
            return words.arg(colourPart(warning.part), shown(warning.written))
                .arg(warning.value & 0xFF);
        case WarningKind::NumberWraps: return words.arg(shown(warning.written)).arg(warning.value);
        case WarningKind::NothingDrawn: return words;
        case WarningKind::LinesOutside: return words.arg(warning.value);
        case WarningKind::CapitalWord: return words.arg(shown(warning.written));
        case WarningKind::NoTurn: return words.arg(shown(warning.passed));
        case WarningKind::NumberEndsEarly:
            // The last two parts are filled together, so a "%" sequence in the passed-over bytes
            // is not taken for a placeholder.
            return words.arg(letter(warning.trigger))
                .arg(warning.value)
                .arg(letter(warning.byte), shown(warning.passed));
        case WarningKind::MinusInside: return words.arg(shown(warning.written)).arg(warning.value);
        case WarningKind::PenLifted: return words.arg(warning.value);
        case WarningKind::RunsInstead: return words.arg(letter(warning.trigger));
    }
    // Each case above returns, so only a kind without a case gets here, and its sentence keeps its
    // placeholders unfilled.
    return words;
}

}  // namespace zelva
