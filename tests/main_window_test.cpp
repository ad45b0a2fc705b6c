// The window ("Form1") on Qt's offscreen platform: its layout, runs through an injected chooser
// and through the real file dialog, the error box, and the picture surviving repaints and resizes.
// What the user sees is read with grab(), which paints the form and its button as the screen
// would; the picture underneath with MainWindow::picture().
#include "app/window/main_window.h"

#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QtTest>

#include "app/window/application_title.h"
#include "tests/support/event_waits.h"
#include "tests/support/failure_cases.h"
#include "tests/support/folder_contents.h"
#include "tests/support/modal_windows.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_chooser.h"
#include "tests/support/window_fixture.h"

using zelva::kWorkingCopyName;
using zelva::MainWindow;
using zelva::test::FailureCase;
using zelva::test::kBlack;
using zelva::test::kRed;
using zelva::test::kWhite;
using zelva::test::runButton;
using zelva::test::ScratchDir;
using zelva::test::ScriptedChooser;
using zelva::test::shownAt;

namespace {

QFileDialog* scriptDialog(MainWindow& form) {
    return form.findChild<QFileDialog*>(QLatin1String(zelva::kScriptDialogName));
}

void clickSpustit(MainWindow& form) { QTest::mouseClick(runButton(form), Qt::LeftButton); }

// Clicks "Spustit" and runs `whileOpen` on the modal window that the click opens. Returns false
// when no modal window opened.
bool clickWithModal(MainWindow& form, const std::function<void(QWidget*)>& whileOpen) {
    return zelva::test::withModals([&] { clickSpustit(form); }, whileOpen) > 0;
}

struct ErrorBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
    bool modal = false;
};

// Clicks "Spustit" expecting an error box; reads the box and closes it.
std::optional<ErrorBox> clickExpectingErrorBox(MainWindow& form) {
    std::optional<ErrorBox> seen;
    clickWithModal(form, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        seen = ErrorBox{box->windowTitle(),     box->text(),         box->icon(),
                        box->standardButtons(), box->parentWidget(), box->isModal()};
        box->close();
    });
    return seen;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndCaptions();
    void iconIsTheTurtleOfTheSvg();
    void dialogIsMadeAtTheFirstClick();
    void runDrawsTheScript_data();
    void runDrawsTheScript();
    void buttonStaysAboveTheLines();
    void workingCopyLandsBesideTheScript();
    void penColorCarriesOverToTheNextRun();
    void failureShowsTheErrorBox_data();
    void failureShowsTheErrorBox();
    void outOfMemoryShowsTheErrorBox();
    void cancelRepeatsTheLastScriptReadAgain();
    void openDialogConfirmsAndIsPreFilled();
    void pictureSurvivesRepaintAndShrinkAndGrow();
    void pictureGrowsWithTheWindow();
    void busyCursorOnlyWhileTheScriptRuns_data();
    void busyCursorOnlyWhileTheScriptRuns();
    void closingDuringARunStopsIt();
    void closingOverAModalClosesBoth_data();
    void closingOverAModalClosesBoth();
    void noSecondRunDuringARun();

private:
    zelva::test::WindowFixture window_;
    ScriptedChooser chooser_;
};

void MainWindowTest::init() {
    chooser_ = {};
    QVERIFY(window_.open(zelva::test::WindowFixture::Wait::Exposed, &chooser_));
}

void MainWindowTest::cleanup() { window_.close(); }

void MainWindowTest::layoutAndCaptions() {
    MainWindow& form = window_.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form.pos(), QPoint(0, 0));
    QCOMPARE(form.size(), QSize(792, 766));
    QVERIFY(form.minimumSize() != form.maximumSize());
    QCOMPARE(shownAt(form, 10, 700), kWhite);
    QCOMPARE(shownAt(form, 780, 40), kWhite);
    QVERIFY(!form.windowIcon().pixmap(32).isNull());

    QVERIFY(runButton(form));
    QCOMPARE(runButton(form)->text(), QStringLiteral("Spustit"));
    QCOMPARE(runButton(form)->geometry(), QRect(288, 8, 75, 25));
    QVERIFY(runButton(form)->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), runButton(form));
}

// The icon's pixels are drawn from the SVG when the program is built: at every size the icon
// carries, they are the SVG's picture, with the colours where the SVG has them.
void MainWindowTest::iconIsTheTurtleOfTheSvg() {
    const QIcon icon = window_.form().windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
    QSvgRenderer svg(QStringLiteral(ZELVA_ICON));
    QVERIFY(svg.isValid());
    for (const QSize& size : sizes) {
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        svg.render(&painter);
        painter.end();
        const QImage shown =
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown, expected);
    }
}

void MainWindowTest::dialogIsMadeAtTheFirstClick() {
    // Made when first wanted, so that runs from the command line start sooner.
    MainWindow& form = window_.form();
    form.setScriptChooser({});
    const std::string script = window_.scratch().write("script.txt", "x n(1) d(100)");
    QVERIFY(!scriptDialog(form));
    QWidget* shown = nullptr;
    QVERIFY(clickWithModal(form, [&](QWidget* modal) {
        shown = modal;
        QVERIFY(zelva::test::typeAndConfirm(*scriptDialog(form), QString::fromStdString(script)));
    }));
    QVERIFY(scriptDialog(form));
    QCOMPARE(shown, static_cast<QWidget*>(scriptDialog(form)));
    QCOMPARE(scriptDialog(form)->parentWidget(), &form);
    QCOMPARE(scriptDialog(form)->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(scriptDialog(form)->acceptMode(), QFileDialog::AcceptOpen);
}

void MainWindowTest::runDrawsTheScript_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QPoint>("onLine");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QPoint>("beside");

    QTest::newRow("line up from the origin")
        << QByteArray("x n(1) d(100)") << QPoint(400, 301) << kBlack << QPoint(401, 350);
    QTest::newRow("turned right") << QByteArray("x n(1) hz(90) d(100)") << QPoint(450, 400)
                                  << kBlack << QPoint(450, 401);
    QTest::newRow("red, width 3") << QByteArray("x czzzz0)0)255) n(3) d(100)") << QPoint(401, 350)
                                  << kRed << QPoint(404, 350);
}

void MainWindowTest::runDrawsTheScript() {
    QFETCH(QByteArray, script);
    QFETCH(QPoint, onLine);
    QFETCH(QColor, color);
    QFETCH(QPoint, beside);
    chooser_.answers = {window_.scratch().write("script.txt", script.toStdString())};

    clickSpustit(window_.form());

    QCOMPARE(shownAt(window_.form(), onLine.x(), onLine.y()), color);
    QCOMPARE(shownAt(window_.form(), beside.x(), beside.y()), kWhite);
    QCOMPARE(window_.form().picture().pixelColor(onLine), color);
}

void MainWindowTest::buttonStaysAboveTheLines() {
    // Up to y 20, then left through the button's row.
    chooser_.answers = {window_.scratch().write("across.txt", "x n(1) d(380) lzzz(90) d(200)")};
    clickSpustit(window_.form());

    QCOMPARE(window_.form().picture().pixelColor(325, 20), kBlack);
    QVERIFY(shownAt(window_.form(), 325, 20) != kBlack);
    QCOMPARE(shownAt(window_.form(), 250, 20), kBlack);
}

void MainWindowTest::workingCopyLandsBesideTheScript() {
    ScratchDir elsewhere(ScratchDir::Cwd::Keep);
    chooser_.answers = {elsewhere.write("script.txt", "Pen(2) D(10)")};
    clickSpustit(window_.form());

    QVERIFY(elsewhere.exists("specialneupravenysoubor13579.txt"));
    QCOMPARE(elsewhere.read("specialneupravenysoubor13579.txt"), std::string("en(2)(10)"));
    QVERIFY(!window_.scratch().exists("specialneupravenysoubor13579.txt"));
}

void MainWindowTest::penColorCarriesOverToTheNextRun() {
    chooser_.answers = {window_.scratch().write("red.txt", "x czzzz0)0)255) n(1) d(10)"),
                        window_.scratch().write("plain.txt", "x n(1) hz(90) d(100)")};
    clickSpustit(window_.form());
    clickSpustit(window_.form());

    QCOMPARE(shownAt(window_.form(), 450, 400), kRed);
}

// The rows of the failure table that can run in this process. Those that need dropped rights or
// a file size limit go through the real program in window_failure_test.
void MainWindowTest::failureShowsTheErrorBox_data() {
    QTest::addColumn<int>("row");  // in zelva::test::failureCases()

    const auto& rows = zelva::test::failureCases();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if ((rows[i].frontEnds & zelva::test::frontEnd::kWindow) && !rows[i].needsOwnProcess())
            QTest::newRow(rows[i].name) << i;
    }
}

void MainWindowTest::failureShowsTheErrorBox() {
    QFETCH(int, row);
    const FailureCase& failure = zelva::test::failureCases().at(row);
    const zelva::test::FailureRun run = zelva::test::prepareFailure(failure, window_.scratch());
    const QString before =
        QString::fromStdString(zelva::test::folderContents(window_.scratch().path()));
    if (run.script) chooser_.answers = {*run.script};

    std::optional<ErrorBox> box;
    {
        zelva::test::CurrentFolder inRunFolder(run.folder);
        box = clickExpectingErrorBox(window_.form());
    }

    QVERIFY(box);
    QCOMPARE(box->text, QString::fromUtf8(failure.boxText));
    // The test program's file name, by the rule for application titles.
    QCOMPARE(box->title, QStringLiteral("main_window_test"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->owner, static_cast<QWidget*>(&window_.form()));
    QVERIFY(box->modal);
    QCOMPARE(QString::fromStdString(zelva::test::folderContents(window_.scratch().path())), before);

    // The button works again at once.
    chooser_.answers = {window_.scratch().write("good.txt", "x n(1) d(100)")};
    clickSpustit(window_.form());
    QCOMPARE(shownAt(window_.form(), 400, 350), kBlack);
}

// Running out of memory anywhere in a run shows the error box rather than ending the program,
// and loses nothing.
void MainWindowTest::outOfMemoryShowsTheErrorBox() {
    window_.scratch().write(kWorkingCopyName, "previous");
    const std::string script = window_.scratch().write("script.txt", "x n(1) d(100)");
    window_.form().setScriptChooser(
        [](const std::string&) -> std::optional<std::string> { throw std::bad_alloc(); });

    const std::optional<ErrorBox> box = clickExpectingErrorBox(window_.form());

    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("Out of memory."));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(window_.scratch().read(kWorkingCopyName), std::string("previous"));
    QCOMPARE(window_.scratch().listing(), std::string("script.txt ") + kWorkingCopyName);
    QVERIFY(!QApplication::overrideCursor());

    window_.form().setScriptChooser(chooser_.chooser());
    chooser_.answers = {script};
    clickSpustit(window_.form());
    QCOMPARE(shownAt(window_.form(), 400, 350), kBlack);
}

void MainWindowTest::cancelRepeatsTheLastScriptReadAgain() {
    const std::string script = window_.scratch().write("script.txt", "x n(1) d(100)");
    chooser_.answers = {script, std::nullopt};
    clickSpustit(window_.form());
    window_.scratch().write("script.txt", "x n(1) d(-50)");
    clickSpustit(window_.form());

    // The second run was offered the name confirmed in the first, as the dialog is pre-filled.
    QVERIFY(chooser_.offered == (std::vector<std::string>{"", script}));
    QCOMPARE(shownAt(window_.form(), 400, 440), kBlack);
}

void MainWindowTest::openDialogConfirmsAndIsPreFilled() {
    MainWindow& form = window_.form();
    form.setScriptChooser({});
    const std::string script = window_.scratch().write("script.txt", "x n(1) d(100)");
    const QString scriptName = QString::fromStdString(script);

    QWidget* shown = nullptr;
    QVERIFY(clickWithModal(form, [&](QWidget* modal) {
        shown = modal;
        QVERIFY(zelva::test::typeAndConfirm(*scriptDialog(form), scriptName));
    }));
    QCOMPARE(shown, static_cast<QWidget*>(scriptDialog(form)));
    QCOMPARE(shownAt(form, 400, 350), kBlack);

    window_.scratch().write("script.txt", "x n(1) d(-50)");
    QStringList preFilled;
    QVERIFY(clickWithModal(form, [&](QWidget*) {
        preFilled = scriptDialog(form)->selectedFiles();
        scriptDialog(form)->reject();
    }));
    QCOMPARE(preFilled, QStringList{scriptName});
    QCOMPARE(shownAt(form, 400, 440), kBlack);
}

void MainWindowTest::pictureSurvivesRepaintAndShrinkAndGrow() {
    MainWindow& form = window_.form();
    chooser_.answers = {window_.scratch().write("script.txt", "x n(1) d(100) hz(90) d(300)")};
    clickSpustit(form);

    form.repaint();
    QCOMPARE(shownAt(form, 400, 350), kBlack);

    form.resize(200, 200);
    QTRY_COMPARE(form.size(), QSize(200, 200));
    form.resize(792, 766);
    QTRY_COMPARE(form.size(), QSize(792, 766));
    QCOMPARE(shownAt(form, 400, 350), kBlack);
    QCOMPARE(shownAt(form, 650, 300), kBlack);
}

void MainWindowTest::pictureGrowsWithTheWindow() {
    MainWindow& form = window_.form();
    form.resize(1000, 900);
    QTRY_COMPARE(form.size(), QSize(1000, 900));
    chooser_.answers = {
        window_.scratch().write("script.txt", "x n(1) hz(90) d(550) hz(90) d(450)")};
    clickSpustit(form);

    QCOMPARE(shownAt(form, 940, 400), kBlack);
    QCOMPARE(shownAt(form, 950, 840), kBlack);
}

// The cursor while the run draws, read by a timer that fires in the run's first turn and keeps
// the run there until the busy cursor shows (a long run); a run that is over by then (one that
// failed) has no cursor to wait for.
void MainWindowTest::busyCursorOnlyWhileTheScriptRuns_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fails");
    QTest::newRow("drawn") << QStringLiteral("script.txt") << false;
    QTest::newRow("missing") << QStringLiteral("missing.txt") << true;
}

void MainWindowTest::busyCursorOnlyWhileTheScriptRuns() {
    QFETCH(QString, name);
    QFETCH(bool, fails);
    const std::string script = window_.scratch().write("script.txt", "x n(1) d(100)");
    std::optional<Qt::CursorShape> during;
    window_.form().setScriptChooser([&](const std::string&) {
        QTimer::singleShot(0, &window_.form(), [&] {
            zelva::test::processEventsUntil(
                [&] { return QApplication::overrideCursor() || !window_.form().isRunning(); });
            const QCursor* cursor = QApplication::overrideCursor();
            during = cursor ? cursor->shape() : Qt::ArrowCursor;
        });
        return std::optional<std::string>(window_.scratch().path(name.toStdString()));
    });
    std::optional<bool> busyOverTheBox;
    const bool boxed = clickWithModal(window_.form(), [&](QWidget* modal) {
        busyOverTheBox = QApplication::overrideCursor() != nullptr;
        modal->close();
    });

    QCOMPARE(boxed, fails);
    if (!fails) QCOMPARE(during, std::optional<Qt::CursorShape>(Qt::BusyCursor));
    QCOMPARE(busyOverTheBox, fails ? std::optional<bool>(false) : std::nullopt);
    QVERIFY(!QApplication::overrideCursor());
}

void MainWindowTest::closingOverAModalClosesBoth_data() {
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("file dialog") << false;
    QTest::newRow("error box") << true;
}

// The window manager's close while the file dialog or the error box is up (which Qt would hold
// back until it went): both close, and the dialog's run runs nothing, not even the last script
// again, as a cancel would.
void MainWindowTest::closingOverAModalClosesBoth() {
    QFETCH(bool, errorBox);
    const std::string script = window_.scratch().write("line.txt", "x n(1) d(100)");
    chooser_.answers = {script};
    QCOMPARE(window_.form().runCommand(), std::nullopt);
    // What a second run of the last script would draw, and write into the working copy.
    window_.scratch().write("line.txt", "x n(1) hz(90) d(100)");
    if (errorBox) {
        chooser_.answers = {window_.scratch().path("missing.txt")};
    } else {
        window_.form().setScriptChooser({});
    }

    const int modals = zelva::test::withModals([&] { clickSpustit(window_.form()); },
                                               [&](QWidget*) { window_.form().closeWithModals(); });

    QCOMPARE(modals, 1);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!window_.form().isVisible());
    QCOMPARE(window_.scratch().read(kWorkingCopyName), std::string("xn(1)d(100)"));
    QCOMPARE(window_.form().picture().pixelColor(450, 300), kWhite);
}

// A close that arrives while a script runs (the window manager's, say) stops the run at its
// next buffer: the rest of the script is not drawn, no box tells of it, the window closes, and
// the previous working copy stays whole with nothing beside it.
void MainWindowTest::closingDuringARunStopsIt() {
    window_.scratch().write(kWorkingCopyName, "previous");
    const std::string path = window_.scratch().write(
        "long.txt", "x n(1) d(100)" + std::string(1 << 20, 'x') + " hz(90) d(123)");
    window_.form().setScriptChooser([&](const std::string&) {
        QMetaObject::invokeMethod(&window_.form(), &QWidget::close, Qt::QueuedConnection);
        return std::optional<std::string>(path);
    });

    QVERIFY(!clickWithModal(window_.form(), [](QWidget* modal) { modal->close(); }));

    QVERIFY(!window_.form().isVisible());
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kWhite);
    QCOMPARE(window_.form().picture().pixelColor(460, 300), kWhite);
    QCOMPARE(window_.scratch().read(kWorkingCopyName), std::string("previous"));
    QCOMPARE(window_.scratch().listing(), std::string("long.txt ") + kWorkingCopyName);
}

// A timer that fires during a run (a watch on the script, say) starts no second run.
void MainWindowTest::noSecondRunDuringARun() {
    const std::string path = window_.scratch().write("script.txt", "x n(1) d(100)");
    int asked = 0;
    window_.form().setScriptChooser([&](const std::string&) {
        ++asked;
        QTimer::singleShot(0, &window_.form(), &MainWindow::runFromDialog);
        return std::optional<std::string>(path);
    });

    clickSpustit(window_.form());

    QCOMPARE(asked, 1);
    QVERIFY(!window_.form().isRunning());
    QCOMPARE(shownAt(window_.form(), 400, 350), kBlack);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
