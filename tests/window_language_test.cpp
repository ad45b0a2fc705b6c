// The language of the window's own additions, as a user starts zelva: under a Czech locale the
// menu entries are in Czech, under C or English they are as written; the window's caption, the
// button's and the failures' texts stay as they are in every language. CTest runs this program
// once per locale, with the language expected in ZELVA_EXPECTED_LANGUAGE ("cs" or "en").
#include <optional>
#include <string>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/insight/commands_window.h"
#include "app/startup/user_language.h"
#include "app/view/status_overlay.h"
#include "app/window/language_help.h"
#include "app/window/main_window.h"
#include "app/window/picture_save_dialog.h"
#include "tests/support/scratch_dir.h"

using zelva::MainWindow;

namespace {

QString entryText(MainWindow& form, const char* name) {
    const auto* action = form.findChild<QAction*>(QLatin1String(name));
    return action ? action->text() : QString();
}

}  // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menuSpeaksTheUsersLanguage();
    void captionsAndFailuresStayAsTheyAre();
    void warningsOnTheStripSpeakTheUsersLanguage();
    void helpSpeaksTheUsersLanguage();

private:
    bool czech_ = false;
};

void WindowLanguageTest::initTestCase() {
    const QString expected = qEnvironmentVariable("ZELVA_EXPECTED_LANGUAGE");
    QVERIFY2(expected == "cs" || expected == "en", "ZELVA_EXPECTED_LANGUAGE is cs or en");
    czech_ = expected == "cs";
    // What main() does once the application is there.
    QCOMPARE(zelva::installTranslation(), czech_);
}

void WindowLanguageTest::menuSpeaksTheUsersLanguage() {
    MainWindow form;
    QCOMPARE(entryText(form, zelva::kRunAgainActionName),
             czech_ ? QStringLiteral("Spustit znovu") : QStringLiteral("Run again"));
    QCOMPARE(entryText(form, zelva::kClearActionName),
             czech_ ? QStringLiteral("Vymazat obrázek") : QStringLiteral("Clear picture"));
    QCOMPARE(entryText(form, zelva::kStepActionName),
             czech_ ? QStringLiteral("Krok") : QStringLiteral("Step"));
    // Qt's own texts too, from Qt's translations (qt6-translations-l10n).
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             czech_ ? QStringLiteral("Zrušit") : QStringLiteral("Cancel"));
    zelva::PictureSaveDialog save(&form);
    QCOMPARE(save.windowTitle(),
             czech_ ? QStringLiteral("Uložit obrázek jako") : QStringLiteral("Save picture as"));
}

void WindowLanguageTest::captionsAndFailuresStayAsTheyAre() {
    zelva::test::ScratchDir scratch;
    MainWindow form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    const auto* button = form.findChild<QPushButton*>(QLatin1String(zelva::kRunButtonName));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Spustit"));
    QCOMPARE(form.runScriptFile(scratch.path("missing.txt")), QStringLiteral("File not found."));

    // The Commands window says in the user's language why it has nothing; the failure it
    // quotes stays as it is.
    form.findChild<QAction*>(QLatin1String(zelva::kShowCommandsActionName))->trigger();
    const auto* commands = form.findChild<QWidget*>(QLatin1String(zelva::kCommandsWindowName));
    QVERIFY(commands);
    QCOMPARE(commands->findChild<QLabel*>()->text(),
             czech_ ? QStringLiteral("Bez vysvětlení: běh selhal: File not found.")
                    : QStringLiteral("No explanation: the run failed: File not found."));
}

void WindowLanguageTest::warningsOnTheStripSpeakTheUsersLanguage() {
    zelva::test::ScratchDir scratch;
    MainWindow form;
    QCOMPARE(form.runScriptFile(scratch.write("script.txt", "xn(3) d(12d(5)")), std::nullopt);
    form.waitForInsight();
    const auto* strip = form.findChild<QLabel*>(QLatin1String(zelva::kStatusOverlayName));
    QVERIFY(strip);
    // With its advice, which the strip shows as the Commands window does.
    const QString expected =
        czech_ ? QStringLiteral(
                     "Varování: 1; první na 1:11: „d“ ukončí číslo příkazu „d“: "
                     "neprovede se; nemysleli jste „12)d“? Klepnutím zobrazíte příkazy.")
               : QStringLiteral(
                     "Warnings: 1; the first, at 1:11: \"d\" ends the number of \"d\" and "
                     "does not run; end the number before it, as in \"12)d\". Click for the "
                     "commands.");
    QCOMPARE(strip->text(), expected);

    // The specifics stay: which byte was found, which part of the colour.
    QCOMPARE(form.runScriptFile(scratch.write("script.txt", "xn(3) colr(0xx) d(5)")), std::nullopt);
    form.waitForInsight();
    const QString part =
        czech_ ? QStringLiteral("„c“ najde „x“ tam, kde má začít číslo: zelená složka je 0")
               : QStringLiteral(
                     "\"c\" finds \"x\" where its number should start: its green part "
                     "is 0");
    QVERIFY2(strip->text().contains(part), qPrintable(strip->text()));
}

void WindowLanguageTest::helpSpeaksTheUsersLanguage() {
    MainWindow form;
    form.findChild<QAction*>(QLatin1String(zelva::kHelpActionName))->trigger();
    const auto* help = form.findChild<QWidget*>(QLatin1String(zelva::kLanguageHelpName));
    QVERIFY(help);
    QString text;
    for (const QLabel* label : help->findChildren<QLabel*>()) text += label->text();
    // The commands as they are written, in every language.
    for (const char* command : {"forward(100)", "right(90)", "left(90)", "pen(2)", "colr(0x0x255)"})
        QVERIFY2(text.contains(QLatin1String(command)), command);
    // The colour's order, the cleaning and the first example in the user's words, and only in
    // them.
    const QStringList czech = {
        QStringLiteral("modrá, zelená, červená"), QStringLiteral("VELKÝMI PÍSMENY bez číslic"),
        QStringLiteral("Čtverec"), QStringLiteral("klepněte na <b>Spustit</b>")};
    const QStringList english = {
        QStringLiteral("blue, green, red"), QStringLiteral("UPPER CASE without digits"),
        QStringLiteral("A square"), QStringLiteral("Click <b>Spustit</b>")};
    for (const QString& words : czech_ ? czech : english)
        QVERIFY2(text.contains(words), qPrintable(words));
    for (const QString& words : czech_ ? english : czech)
        QVERIFY2(!text.contains(words), qPrintable(words));
    QCOMPARE(help->windowTitle(), czech_ ? QStringLiteral("zelva: jazyk skriptů")
                                         : QStringLiteral("zelva: the script language"));
}

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
