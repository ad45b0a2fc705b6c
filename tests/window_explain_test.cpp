// What the window shows of a run beyond its picture, on Qt's offscreen platform: the strip with
// the run's warnings (and its colours), the Commands window and the line a chosen command drew,
// the tooltip of the line under the cursor, a script run step by step with F10, F5 and Esc, and
// the strip's small buttons that step it without the menu.
#include <unistd.h>

#include <optional>
#include <string>

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "app/insight/commands_window.h"
#include "app/view/picture_view.h"
#include "app/view/status_overlay.h"
#include "app/window/main_window.h"
#include "app/window/step_controls.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/slip_corpus.h"
#include "tests/support/window_fixture.h"

using zelva::MainWindow;
using zelva::StatusOverlay;
using zelva::test::action;
using zelva::test::kArrow;
using zelva::test::kBlack;
using zelva::test::kWhite;
using zelva::test::ScratchDir;
using zelva::test::shownAt;
using zelva::test::strip;

namespace {

// The second line crosses the first where both show: (400, 350).
//   #2 d(100): (400, 400) up to (400, 300), 5 wide; #10 d(100): (350, 350) right to (450, 350)
const char kCrossing[] = "xn(5) d(100) n(0) hz(180) d(50) hz(90) d(50) n(3) hz(180) d(100)";

QWidget* pictureView(MainWindow& form) {
    return form.findChild<QWidget*>(QLatin1String(zelva::kPictureViewName));
}

// The strip's band colour.
QColor bandOf(StatusOverlay& overlay) { return overlay.palette().color(QPalette::Window); }

}  // namespace

class WindowExplainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stripShowsTheWarningsOfARun_data();
    void stripShowsTheWarningsOfARun();
    void stripShowsTheFirstWarningsAdvice_data();
    void stripShowsTheFirstWarningsAdvice();
    void stripButtonsStepAndStopAsTheActionsDo();
    void warningsAndFailuresHaveColorsOfTheirOwn();
    void stripClickOpensTheCommandsWindow();
    void theCommandsWindowListsEachWarningInItsRow();
    void choosingACommandHighlightsItsLineOnScreenOnly();
    void tooltipNamesTheCommandOfTheLineSeen_data();
    void tooltipNamesTheCommandOfTheLineSeen();
    void stepsRunOneCommandAtATimeWithTheTurtleShown();
    void runTheRestAndStop();

private:
    std::string run(const std::string& bytes);
    void step() { QTest::keyClick(&window_.form(), Qt::Key_F10); }

    zelva::test::WindowFixture window_;
};

void WindowExplainTest::init() { QVERIFY(window_.open()); }

void WindowExplainTest::cleanup() { window_.close(); }

// Runs `bytes` as script.txt and waits for what the window learns of the run.
std::string WindowExplainTest::run(const std::string& bytes) {
    const std::string script = window_.scratch().write("script.txt", bytes);
    const auto failure = window_.form().runScriptFile(script);
    if (failure) qWarning() << "run failed:" << *failure;
    window_.form().waitForInsight();
    return script;
}

// The strip says how many warnings the run has and where the first of them is, in the order
// of their places; it does not show for a careful script.
void WindowExplainTest::stripShowsTheWarningsOfARun_data() {
    QTest::addColumn<QByteArray>("script");  // bytes as written, not all of them UTF-8
    QTest::addColumn<QString>("strip");      // its start; empty: no strip
    for (const zelva::test::Slip& slip : zelva::test::slipCorpus()) {
        const QString told = QString::fromStdString(slip.told);
        const qsizetype count = told.count(QStringLiteral(": warning: "));
        const QString start =
            count == 0 ? QString()
                       : QStringLiteral("Warnings: %1; the first, at %2: ")
                             .arg(count)
                             .arg(slip.windowFirst.empty()
                                      ? told.left(told.indexOf(QStringLiteral(": warning: ")))
                                      : QString::fromStdString(slip.windowFirst));
        QTest::newRow(slip.name.c_str()) << QByteArray::fromStdString(slip.script) << start;
    }
}

void WindowExplainTest::stripShowsTheWarningsOfARun() {
    QFETCH(QByteArray, script);
    QFETCH(QString, strip);
    run(script.toStdString());
    StatusOverlay& overlay = zelva::test::strip(window_.form());
    QCOMPARE(overlay.isVisible(), !strip.isEmpty());
    if (strip.isEmpty()) return;
    QCOMPARE(overlay.tone(), StatusOverlay::Tone::Warning);
    QVERIFY2(overlay.text().startsWith(strip), qPrintable(overlay.text()));
    QCOMPARE(overlay.geometry().bottom(), window_.form().height() - 1);
}

void WindowExplainTest::stripShowsTheFirstWarningsAdvice_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("width");        // of the window
    QTest::addColumn<QString>("advice");   // in the strip, whole
    QTest::addColumn<QString>("details");  // in its tooltip
    const QString capital = QStringLiteral("did you mean \"left(90)\"?");
    QTest::newRow("a capitalised word")
        << QByteArray("Left(90)") << zelva::kClientSize.width() << capital << capital;
    QTest::newRow("the same in a narrow window")
        << QByteArray("Left(90)") << 480 << capital << capital;
    QTest::newRow("a slip with notes")
        << QByteArray("pen(1)\ncolr(0,0,255)\nforward(100)\n") << zelva::kClientSize.width()
        << QStringLiteral("separate the colour's parts with one byte, as in \"colr(0x0x255)\"")
        << QStringLiteral("; 2:1: note: \"c\" finds \"f\" where its number should start");
}

// The fix is where the learner looks: the advice of the first warning is in the strip whole,
// what happened before it shortened in its middle when two lines cannot hold it all, and the
// tooltip has all of it with the notes.
void WindowExplainTest::stripShowsTheFirstWarningsAdvice() {
    QFETCH(QByteArray, script);
    QFETCH(int, width);
    QFETCH(QString, advice);
    QFETCH(QString, details);
    MainWindow& form = window_.form();
    form.resize(width, form.height());
    QTRY_COMPARE(form.width(), width);
    run(script.toStdString());
    StatusOverlay& overlay = strip(form);
    QCOMPARE(overlay.tone(), StatusOverlay::Tone::Warning);
    const QString text = overlay.text();
    QVERIFY2(text.startsWith(QStringLiteral("Warnings: ")), qPrintable(text));
    QVERIFY2(text.contains(advice), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(" Click for the commands.")), qPrintable(text));
    const QString tip = overlay.toolTip();
    QVERIFY2(tip.contains(details), qPrintable(tip));
    QVERIFY2(!tip.contains(QChar(0x2026)), qPrintable(tip));

    const bool narrow = width < zelva::kClientSize.width();
    const qsizetype shortened = text.indexOf(QChar(0x2026));
    QCOMPARE(shortened != -1, narrow);
    if (!narrow) return;
    QVERIFY(shortened < text.indexOf(advice));
    const int lines = overlay.fontMetrics().lineSpacing();
    QVERIFY2(overlay.height() < 3 * lines + 2 * overlay.margin(),
             qPrintable(QString::number(overlay.height())));
    // Wide again, the strip has room for all of it.
    form.resize(zelva::kClientSize);
    QTRY_COMPARE(form.size(), zelva::kClientSize);
    QVERIFY2(!overlay.text().contains(QChar(0x2026)), qPrintable(overlay.text()));
}

// Step, Run slowly and Stop at the strip's right end, once there is a script: each is its
// action (its key in the tooltip, enabled as the action is), beside the strip's text and away
// from the button.
void WindowExplainTest::stripButtonsStepAndStopAsTheActionsDo() {
    MainWindow& form = window_.form();
    auto* controls = form.findChild<QWidget*>(QLatin1String(zelva::kStepControlsName));
    QVERIFY(controls);
    QVERIFY(!controls->isVisible());
    run("Left(90) xn(3) d(100) hz(90) d(50)");
    QVERIFY(controls->isVisible());
    QCOMPARE(form.size(), zelva::kClientSize);
    QCOMPARE(controls->geometry().bottomRight(), form.rect().bottomRight());
    QVERIFY(!controls->geometry().intersects(zelva::test::runButton(form)->geometry()));
    StatusOverlay& overlay = strip(form);
    QVERIFY(overlay.isVisible());
    const QRect textArea(overlay.mapTo(&form, overlay.contentsRect().topLeft()),
                         overlay.contentsRect().size());
    QVERIFY(!textArea.intersects(controls->geometry()));

    const auto button = [&](const char* action) {
        return controls->findChild<QToolButton*>(QLatin1String(action) + QLatin1String("Button"));
    };
    const struct {
        const char* action;
        const char* tip;
        bool enabled;
    } buttons[] = {{zelva::kStepActionName, "Step (F10)", true},
                   {zelva::kRunSlowlyActionName, "Run slowly (F8)", true},
                   {zelva::kStopActionName, "Stop (Esc)", false}};
    for (const auto& each : buttons) {
        QToolButton* shown = button(each.action);
        QVERIFY2(shown, each.action);
        QCOMPARE(shown->defaultAction(), action(form, each.action));
        QCOMPARE(shown->toolTip(), QString::fromUtf8(each.tip));
        QCOMPARE(shown->isEnabled(), each.enabled);
    }

    QTest::mouseClick(button(zelva::kStepActionName), Qt::LeftButton);
    QVERIFY(form.isStepping());
    QVERIFY(button(zelva::kStopActionName)->isEnabled());
    QTest::mouseClick(button(zelva::kStopActionName), Qt::LeftButton);
    QVERIFY(!form.isStepping());
    QCOMPARE(overlay.text(), QStringLiteral("Stopped after command #1."));

    // Run slowly's button runs at once; its arrow holds the speeds.
    QToolButton* slowly = button(zelva::kRunSlowlyActionName);
    QCOMPARE(slowly->popupMode(), QToolButton::MenuButtonPopup);
    QTest::mouseClick(slowly, Qt::LeftButton, {}, QPoint(4, slowly->height() / 2));
    QVERIFY(form.isStepping());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isStepping());
}

void WindowExplainTest::warningsAndFailuresHaveColorsOfTheirOwn() {
    StatusOverlay& overlay = strip(window_.form());
    overlay.showMessage(QStringLiteral("File not found."));
    const QColor failure = bandOf(overlay);
    QVERIFY(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    overlay.showWarning(QStringLiteral("1 warning"));
    const QColor warning = bandOf(overlay);
    QVERIFY(!overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    overlay.showNote(QStringLiteral("1:2 #1"));
    const QColor note = bandOf(overlay);
    QVERIFY(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(failure != warning && warning != note && note != failure);
    // The band is shown in its colour.
    overlay.showWarning(QStringLiteral("1 warning"));
    QCOMPARE(shownAt(window_.form(), 5, window_.form().height() - 2), warning);
}

void WindowExplainTest::stripClickOpensTheCommandsWindow() {
    // 200 careful commands before the one warned of, far below the first screenful of rows.
    std::string script = "xn(3)";
    for (int i = 0; i < 100; ++i) script += " hz(90) d(10)";
    run(script + " h(90) d(10)");
    StatusOverlay& overlay = strip(window_.form());
    QTest::mouseClick(&overlay, Qt::LeftButton);
    auto* commands = window_.form().findChild<QWidget*>(QLatin1String(zelva::kCommandsWindowName));
    QVERIFY(commands);
    QVERIFY(commands->isVisible());
    auto* table = commands->findChild<QTableView*>(QLatin1String(zelva::kCommandsTableName));
    QCOMPARE(table->currentIndex().row(), 201);
    QVERIFY(table->selectionModel()->isRowSelected(201, {}));
    QTRY_VERIFY(table->viewport()->rect().intersects(table->visualRect(table->currentIndex())));
    // The pane below says it in full: the command, then its warning on a line of its own.
    const auto* detail =
        commands->findChild<QPlainTextEdit*>(QLatin1String(zelva::kCommandDetailName));
    const QStringList lines = detail->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("1:1307 #202 \"h(90)\" turn right 0")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("1:1307: warning: \"h\"")), qPrintable(lines[1]));

    // At its first size every column is in view, the effect of a line drawn whole.
    const QHeaderView& header = *table->horizontalHeader();
    const int lastColumn = table->model()->columnCount() - 1;
    QVERIFY(header.sectionViewportPosition(lastColumn) < table->viewport()->width());
    const int effect = lastColumn - 1;
    const QString longest = table->model()->index(2, effect).data().toString();
    QVERIFY(longest.contains(QStringLiteral(", line ")));
    QVERIFY(table->fontMetrics().horizontalAdvance(longest) < header.sectionSize(effect));
    QVERIFY(header.sectionViewportPosition(effect) + header.sectionSize(effect) <=
            table->viewport()->width());
}

void WindowExplainTest::theCommandsWindowListsEachWarningInItsRow() {
    run("xn(3) hz(90) h(90) d(10)");
    StatusOverlay& overlay = strip(window_.form());
    QVERIFY(overlay.isVisible());
    QVERIFY(!window_.form().findChild<QWidget*>(QLatin1String(zelva::kCommandsWindowName)));
    QTest::mouseClick(&overlay, Qt::LeftButton);
    auto* commands = window_.form().findChild<QWidget*>(QLatin1String(zelva::kCommandsWindowName));
    QVERIFY(commands);
    QVERIFY(commands->isVisible());
    const auto* table = commands->findChild<QTableView*>(QLatin1String(zelva::kCommandsTableName));
    QCOMPARE(table->model()->rowCount(), 4);
    // The third command, "h(90)" at 1:14, carries the warning.
    const QAbstractItemModel& model = *table->model();
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("1:14"));
    QCOMPARE(model.index(2, 2).data().toString(), QStringLiteral("h(90)"));
    QVERIFY(model.index(2, 5).data().toString().startsWith(QStringLiteral("1:14: ")));
    QVERIFY(model.index(1, 5).data().toString().isEmpty());
}

void WindowExplainTest::choosingACommandHighlightsItsLineOnScreenOnly() {
    run("xn(3) czzzz0)0)255) d(100) hz(90) d(100)");
    action(window_.form(), zelva::kShowCommandsActionName)->trigger();
    auto* commands = window_.form().findChild<QWidget*>(QLatin1String(zelva::kCommandsWindowName));
    QVERIFY(commands);
    auto* table = commands->findChild<QTableView*>(QLatin1String(zelva::kCommandsTableName));
    QCOMPARE(table->model()->rowCount(), 5);
    // Beside the red line up from (400, 400): white until its command is chosen.
    QCOMPARE(shownAt(window_.form(), 404, 350), kWhite);
    table->setCurrentIndex(table->model()->index(2, 0));
    QTRY_VERIFY(shownAt(window_.form(), 404, 350) != kWhite);
    QCOMPARE(window_.form().picture().pixelColor(404, 350), kWhite);
    QCOMPARE(window_.form().picture().pixelColor(400, 350), QColor(Qt::red));
    // A command that drew nothing highlights nothing.
    table->setCurrentIndex(table->model()->index(0, 0));
    QTRY_COMPARE(shownAt(window_.form(), 404, 350), kWhite);
}

void WindowExplainTest::tooltipNamesTheCommandOfTheLineSeen_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("command");  // empty: no tooltip
    QTest::newRow("first line alone") << QPoint(400, 320) << "#2 \"d(100)\"";
    QTest::newRow("where they cross, the later") << QPoint(400, 350) << "#10 \"d(100)\"";
    QTest::newRow("second line alone") << QPoint(440, 351) << "#10 \"d(100)\"";
    QTest::newRow("no line") << QPoint(600, 600) << QString();
}

void WindowExplainTest::tooltipNamesTheCommandOfTheLineSeen() {
    QFETCH(QPoint, at);
    QFETCH(QString, command);
    run(kCrossing);
    QWidget* picture = pictureView(window_.form());
    QToolTip::hideText();
    QHelpEvent hover(QEvent::ToolTip, at, picture->mapToGlobal(at));
    QCoreApplication::sendEvent(picture, &hover);
    if (command.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(command), qPrintable(QToolTip::text()));
}

void WindowExplainTest::stepsRunOneCommandAtATimeWithTheTurtleShown() {
    const std::string script = run("xn(3) d(100) hz(90) d(50)");
    window_.form().clearPicture();
    const std::string workingCopy = window_.scratch().path("specialneupravenysoubor13579.txt");
    QCOMPARE(::unlink(workingCopy.c_str()), 0);
    StatusOverlay& overlay = strip(window_.form());

    step();  // n(3): the script is cleaned again, the turtle shown where it starts
    QVERIFY(window_.form().isStepping());
    QVERIFY(window_.scratch().exists("specialneupravenysoubor13579.txt"));
    QCOMPARE(overlay.tone(), StatusOverlay::Tone::Note);
    QVERIFY2(overlay.text().startsWith(QStringLiteral("1:2 #1 \"n(3)\"")),
             qPrintable(overlay.text()));
    QCOMPARE(shownAt(window_.form(), 400, 392), kArrow);
    QCOMPARE(shownAt(window_.form(), 400, 378), kArrow);              // big enough for a projector
    QCOMPARE(window_.form().picture().pixelColor(400, 392), kWhite);  // never in the picture

    step();  // d(100): the line, and the turtle at its end
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kBlack);
    QCOMPARE(shownAt(window_.form(), 400, 392), kBlack);
    QCOMPARE(shownAt(window_.form(), 400, 292), kArrow);
    QVERIFY(overlay.text().startsWith(QStringLiteral("1:7 #2 \"d(100)\"")));

    step();  // hz(90): the turtle turns right
    QCOMPARE(shownAt(window_.form(), 408, 300), kArrow);
    QCOMPARE(shownAt(window_.form(), 400, 280), kWhite);
    QCOMPARE(window_.form().picture().pixelColor(425, 300), kWhite);

    step();  // d(50)
    QCOMPARE(window_.form().picture().pixelColor(425, 300), kBlack);

    step();  // the end
    QVERIFY(!window_.form().isStepping());
    QCOMPARE(overlay.text(), QStringLiteral("End of the script after command #4."));
    QCOMPARE(shownAt(window_.form(), 458, 300), kWhite);

    step();  // from the start again
    QVERIFY(window_.form().isStepping());
    QVERIFY(overlay.text().startsWith(QStringLiteral("1:2 #1 ")));
}

void WindowExplainTest::runTheRestAndStop() {
    run("xn(3) d(100) hz(90) d(50)");
    window_.form().clearPicture();
    QAction* runAgain = action(window_.form(), zelva::kRunAgainActionName);

    step();
    step();
    QCOMPARE(runAgain->text(), QStringLiteral("Run the rest"));
    QTest::keyClick(&window_.form(), Qt::Key_Escape);  // stops where it is
    QVERIFY(!window_.form().isStepping());
    QCOMPARE(strip(window_.form()).text(), QStringLiteral("Stopped after command #2."));
    QCOMPARE(runAgain->text(), QStringLiteral("Run again"));
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kBlack);
    QCOMPARE(window_.form().picture().pixelColor(425, 300), kWhite);
    QCOMPARE(shownAt(window_.form(), 400, 292), kWhite);

    window_.form().clearPicture();
    step();
    QTest::keyClick(&window_.form(), Qt::Key_F5);  // the rest at full speed
    QVERIFY(!window_.form().isStepping());
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kBlack);
    QCOMPARE(window_.form().picture().pixelColor(425, 300), kBlack);
    QCOMPARE(shownAt(window_.form(), 458, 300), kWhite);
}

QTEST_MAIN(WindowExplainTest)
#include "window_explain_test.moc"
