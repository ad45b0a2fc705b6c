// The window's Czech says as much as the runner's English: for one warning of every kind (and a
// few learner's words), every number of the English text, every piece it quotes and the text it
// suggests stand in the Czech too, and the Czech quotes nothing the English does not, so it
// never suggests a text the script does not have. Run with the Czech translation installed, as
// the window runs under a Czech locale.
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/insight/explained_text.h"
#include "app/startup/user_language.h"
#include "runner/diagnostics/explainer.h"
#include "runner/diagnostics/warning_kinds.h"
#include "tests/support/memory_source.h"

namespace zelva {
namespace {

// The first warning of `kind` in `script`, its notes searched too.
std::optional<Warning> firstOfKind(const std::string& script, WarningKind kind) {
    MemorySource source(script);
    Explainer explainer(source);
    NullSurface nowhere;
    std::vector<Warning> warnings;
    ExplainedCommand command;
    while (explainer.nextWithWarnings(command, nowhere)) {
        for (const Warning& each : command.warnings) warnings.push_back(each);
    }
    for (const Warning& each : explainer.finish(nowhere)) warnings.push_back(each);
    for (const Warning& each : warnings) {
        if (each.kind == kind) return each;
        for (const Warning& note : each.notes) {
            if (note.kind == kind) return note;
        }
    }
    return std::nullopt;
}

std::set<QString> allOf(const QString& text, const QString& pattern) {
    std::set<QString> found;
    const QRegularExpression expression(pattern);
    for (auto it = expression.globalMatch(text); it.hasNext();) found.insert(it.next().captured(1));
    return found;
}

std::set<QString> numbersIn(const QString& text) { return allOf(text, QStringLiteral("(-?\\d+)")); }

// The pieces in quotes: "..." in English, „...“ in Czech. The names of the window's own
// entries the English quotes ("Clear picture") count as their Czech names.
std::set<QString> quotedInEnglish(const QString& text) {
    std::set<QString> pieces;
    for (const QString& piece : allOf(text, QStringLiteral("\"([^\"]*)\""))) {
        pieces.insert(piece);
        pieces.insert(QCoreApplication::translate("zelva::MainWindow", piece.toUtf8().constData()));
    }
    return pieces;
}

std::set<QString> quotedInCzech(const QString& text) {
    return allOf(text, QStringLiteral("„([^“]*)“"));
}

struct Row {
    WarningKind kind;
    std::string script;
};

const Row kRows[] = {
    {WarningKind::NoNumber, "xn(3) l(90)d(100)"},
    {WarningKind::NoNumber, "xn(3) d(10) n"},
    {WarningKind::NoNumber, "xn(3) d(10)\n# now the roof\nd(10)"},
    {WarningKind::NoNumber, "xn(2) czzzz(255)0)0) d(10)"},
    {WarningKind::NumberCut, "xn(3) hz(90) h(-90) d(10)"},
    {WarningKind::DroppedInNumber, "pen(1)\ncolr(0,0,255)\nforward(100)\n"},
    {WarningKind::DroppedInNumber, "xn(3) forward(100.5)"},
    {WarningKind::DroppedInNumber, "xn(3) d(1\n0)"},
    {WarningKind::TriggerSkipped, "xn(3) hd(5) d(10)"},
    {WarningKind::TriggerEndsNumber, "xn(3) d(12d(5)"},
    {WarningKind::ColorWraps, "xn(2) czzzz300)0)0) d(10)"},
    {WarningKind::NumberWraps, "xn(3) d(99999999999)"},
    {WarningKind::FirstByteTrigger, "d(100) n(3) d(50)"},
    {WarningKind::UpperCaseTrigger, "x N(3) D(100)"},
    {WarningKind::NothingDrawn, "x d(10) hz(90)"},
    {WarningKind::NothingDrawn, "xn(3) l(90)d(100)"},
    {WarningKind::LinesOutside, "xn(1) hz(180) d(500) d(10) d(10) d(10)"},
    {WarningKind::LinesOutside, "xn(1) lzzz(90) d(500) d(10) d(10)"},
    {WarningKind::CapitalWord, "xn(3) Left(90) d(10)"},
    {WarningKind::CapitalWord, "xn(3) Colr(0x180x230) d(10)"},
    {WarningKind::NoTurn, "xn(3) ho(90) d(10)"},
    {WarningKind::NumberEndsEarly, "xn(3) d(1e3)"},
    {WarningKind::MinusInside, "xn(3) d(10-0)"},
    {WarningKind::PenLifted, "x pen(-2) d(10) hz(90) d(10)"},
    {WarningKind::RunsInstead, "xn(3) Colr(0x180x230) d(10)"},
    {WarningKind::RunsInstead, "pen(2) speed(5) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) bk(30) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) rt(45) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) turn(45) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) direction(45) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) forward(2.5e2)"},
    {WarningKind::LearnerWord, "pen(2) forward(10) pu forward(10)"},
    {WarningKind::LearnerWord, "pen(2) forward(10) pen(0) forward(10) pd forward(10)"},
    {WarningKind::LearnerWord, "pen(2) pensize(5) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) color(255,0,0) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) colour(0x0x255) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) setpc(255) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) repeat(4) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) forward(10) home forward(10)"},
    {WarningKind::LearnerWord, "pen(2) forward(10) cs forward(10)"},
    {WarningKind::LearnerWord, "pen(2) goto(10,10) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) circle(50) forward(10)"},
    {WarningKind::LearnerWord, "pen(2) speed(5) forward(10)"},
};

TEST(ExplainedCzechTest, EveryKindHasARow) {
    std::set<WarningKind> kinds;
    for (const Row& row : kRows) kinds.insert(row.kind);
    EXPECT_EQ(kinds.size(), kWarningKindCount);
}

TEST(ExplainedCzechTest, CzechSaysTheSpecificsOfTheEnglish) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.script);
        const std::optional<Warning> warning = firstOfKind(row.script, row.kind);
        ASSERT_TRUE(warning) << warningKindName(row.kind);
        const QString english = QString::fromStdString(fullText(*warning));
        const QString czech = ExplainedText::warning(*warning);
        SCOPED_TRACE(english.toStdString() + "\n" + czech.toStdString());
        // Czech indeed: the English words are not left as they are.
        EXPECT_NE(czech, english);
        for (const QString& number : numbersIn(english))
            EXPECT_TRUE(numbersIn(czech).count(number)) << "number " << number.toStdString();
        const std::set<QString> inEnglish = quotedInEnglish(english);
        const std::set<QString> inCzech = quotedInCzech(czech);
        for (const QString& piece : allOf(english, QStringLiteral("\"([^\"]*)\""))) {
            const QString window =
                QCoreApplication::translate("zelva::MainWindow", piece.toUtf8().constData());
            EXPECT_TRUE(inCzech.count(piece) || inCzech.count(window))
                << "quoted " << piece.toStdString();
        }
        // The suggested text, where the English shows it.
        const QString corrected = QString::fromStdString(warning->corrected);
        if (!corrected.isEmpty() && english.contains(QLatin1Char('"') + corrected + '"')) {
            EXPECT_TRUE(inCzech.count(corrected)) << "suggested " << warning->corrected;
        }
        for (const QString& piece : inCzech)
            EXPECT_TRUE(inEnglish.count(piece)) << "only in Czech: " << piece.toStdString();
    }
}

}  // namespace
}  // namespace zelva

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (!zelva::installTranslation({QStringLiteral("cs_CZ")})) {
        std::fprintf(stderr, "no Czech translation\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
