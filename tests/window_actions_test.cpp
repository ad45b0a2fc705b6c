// The window's actions beyond "Spustit", on Qt's offscreen platform: a script run without the
// dialog (as the command line and a drop do), the context menu's entries and their shortcuts,
// the keys the button's tooltip names, the turtle shown between runs and remembered,
// the watch loop with every way of saving, its failures without a box, clearing and saving the
// picture.
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/runs/script_watcher.h"
#include "app/view/picture_view.h"
#include "app/view/status_overlay.h"
#include "app/window/main_window.h"
#include "app/window/picture_save_dialog.h"
#include "tests/support/event_waits.h"
#include "tests/support/modal_windows.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_chooser.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_fixture.h"

using zelva::MainWindow;
using zelva::test::ScratchDir;
using zelva::test::withModals;

using Save = std::function<void(const ScratchDir&, const std::string&)>;
Q_DECLARE_METATYPE(Save)

using zelva::test::action;
using zelva::test::kBlack;
using zelva::test::kRed;
using zelva::test::kRight;
using zelva::test::kUp;
using zelva::test::kWhite;
using zelva::test::runButton;
using zelva::test::shownAt;
using zelva::test::strip;

namespace {

// Once the watch has heard of every file call made so far and settled on them, and any run that
// started is over (a run keeps the event loop until it ends): what has not come by then does not
// come.
bool untilSettled() { return zelva::test::waitPastTimersOf(zelva::ScriptWatcher::kSettleTime); }

// The text of the error box that `body` opens, which is closed; nothing when none opened.
std::optional<QString> errorBoxOf(const std::function<void()>& body) {
    std::optional<QString> text;
    withModals(body, [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
        modal->close();
    });
    return text;
}

}  // namespace

class WindowActionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuOffersTheActionsAndTheButtonStaysAlone();
    void buttonsTooltipNamesTheKeys();
    void keysRunTheButtonAndRunSlowly();
    void shownTurtleStaysAfterARunAndIsRemembered();
    void scriptFileRunsAsIfChosenInTheDialog();
    void runAgainReadsTheLastScriptAnew_data();
    void runAgainReadsTheLastScriptAnew();
    void watchRunsEachSaveOnAWhitePicture_data();
    void watchRunsEachSaveOnAWhitePicture();
    void watchMakesOneRunOfABurst();
    void watchRunsOnceMoreAfterARunThatAChangeInterrupted();
    void watchShowsAFailureWithoutABox();
    void clearWhitensAndKeepsThePen();
    void saveWritesTheClientAreaWithoutTheButton_data();
    void saveWritesTheClientAreaWithoutTheButton();
    void saveFailureShowsTheErrorBox();
    void saveSuggestsTheScriptsName_data();
    void saveSuggestsTheScriptsName();
    void saveRefusesWhatItMustNotWrite();
    void saveKeepsThePermissionBitsOfTheFileItReplaces();
    void dropOfOneFileRunsIt_data();
    void dropOfOneFileRunsIt();

private:
    zelva::test::WindowFixture window_;
};

void WindowActionsTest::init() { QVERIFY(window_.open()); }

void WindowActionsTest::cleanup() { window_.close(); }

void WindowActionsTest::menuOffersTheActionsAndTheButtonStaysAlone() {
    MainWindow& form = window_.form();
    QCOMPARE(form.contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList entries;
    for (const QAction* entry : form.actions()) {
        entries << (entry->isSeparator() ? QStringLiteral("-")
                                         : entry->text() + " " + entry->shortcut().toString());
    }
    QCOMPARE(entries, (QStringList{"Run again F5", "Step F10", "Run slowly F8", "Stop Esc",
                                   "Run again when the script changes ", "-", "Show commands ",
                                   "Show the turtle ", "-", "Clear picture Ctrl+L",
                                   "Save picture as... Ctrl+S", "-", "Examples ", "Help F1"}));
    QVERIFY(action(form, zelva::kWatchActionName)->isCheckable());
    QVERIFY(!form.isWatching());
    QStringList speeds;
    for (const QAction* speed : action(form, zelva::kRunSlowlyActionName)->menu()->actions())
        speeds << speed->text();
    QCOMPARE(speeds, (QStringList{"1 command a second", "3 commands a second",
                                  "10 commands a second", "30 commands a second"}));
    // Over the picture, the button is the only control: no menu bar, no tool bar.
    QWidget* picture = form.findChild<QWidget*>(QLatin1String(zelva::kPictureViewName));
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), form.rect());
    QWidgetList shown;
    for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child != picture) shown << child;
    QCOMPARE(shown, QWidgetList{runButton(form)});
}

// A learner finds the keys on the one button there is, each named as its shortcut is.
void WindowActionsTest::buttonsTooltipNamesTheKeys() {
    QCOMPARE(runButton(window_.form())->toolTip(),
             QStringLiteral("Run a script (Ctrl+O)\nF5: Run again\nF10: Step\nF8: Run slowly\n"
                            "Esc: Stop\nRight-click the picture for more."));
}

// Ctrl+O asks for the script as a click on the button does; F8 runs it slowly from its start,
// at the speed last chosen in the menu, which the next start of the window keeps.
void WindowActionsTest::keysRunTheButtonAndRunSlowly() {
    MainWindow& form = window_.form();
    const std::string script = window_.scratch().write("up.txt", kUp);
    int asked = 0;
    form.setScriptChooser([&](const std::string&) {
        ++asked;
        return std::optional<std::string>(script);
    });
    QSignalSpy runs(&form, &MainWindow::runFinished);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(asked, 1);
    QTRY_COMPARE(form.picture().pixelColor(400, 350), kBlack);

    QTest::keyClick(&form, Qt::Key_F8);
    QVERIFY(form.isStepping());
    QCOMPARE(form.picture().pixelColor(400, 350), kWhite);  // from the start, on white
    QTRY_VERIFY_WITH_TIMEOUT(!form.isStepping(), zelva::test::kWaitLimitMs);
    QCOMPARE(form.picture().pixelColor(400, 350), kBlack);

    action(form, zelva::kRunSlowlyActionName)->menu()->actions().last()->trigger();  // 30
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isStepping());
    QVERIFY(window_.reopen());
    QCOMPARE(QSettings(QStringLiteral("zelva"), QStringLiteral("zelva"))
                 .value(QStringLiteral("window/slowPace"))
                 .toInt(),
             30);
}

// "Show the turtle": the arrow where the run left the turtle, over the picture and never in it
// nor in what Save picture as... writes; on again at the next start, until turned off.
void WindowActionsTest::shownTurtleStaysAfterARunAndIsRemembered() {
    QAction* shown = action(window_.form(), zelva::kShowTurtleActionName);
    QVERIFY(shown->isCheckable());
    QVERIFY(!shown->isChecked());
    QCOMPARE(window_.form().runScriptFile(window_.scratch().write("up.txt", kUp)), std::nullopt);
    QCOMPARE(shownAt(window_.form(), 400, 292), kWhite);  // no turtle past the line's end
    shown->trigger();
    QCOMPARE(shownAt(window_.form(), 400, 292), zelva::test::kArrow);

    const auto arrowIn = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == zelva::test::kArrow) return true;
        return false;
    };
    auto* view =
        window_.form().findChild<zelva::PictureView*>(QLatin1String(zelva::kPictureViewName));
    QVERIFY(!arrowIn(view->visiblePicture()));
    QVERIFY(!arrowIn(window_.form().picture()));

    // The next run takes it along to where that run leaves the turtle.
    QCOMPARE(window_.form().runScriptFile(window_.scratch().write("right.txt", kRight)),
             std::nullopt);
    QCOMPARE(shownAt(window_.form(), 508, 400), zelva::test::kArrow);
    QCOMPARE(shownAt(window_.form(), 400, 292), kWhite);

    QVERIFY(window_.reopen());
    QVERIFY(action(window_.form(), zelva::kShowTurtleActionName)->isChecked());
    QCOMPARE(shownAt(window_.form(), 400, 392), zelva::test::kArrow);  // where it starts
    action(window_.form(), zelva::kShowTurtleActionName)->trigger();
    QCOMPARE(shownAt(window_.form(), 400, 392), kWhite);
    QVERIFY(window_.reopen());
    QVERIFY(!action(window_.form(), zelva::kShowTurtleActionName)->isChecked());
}

void WindowActionsTest::scriptFileRunsAsIfChosenInTheDialog() {
    ScratchDir elsewhere(ScratchDir::Cwd::Keep);
    const std::string script = elsewhere.write("script.txt", kUp);
    QCOMPARE(::chdir(elsewhere.path().c_str()), 0);
    const auto failure =
        window_.form().runScriptFile("script.txt");  // relative, as typed in a shell
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(shownAt(window_.form(), 400, 350), kBlack);
    QVERIFY(elsewhere.exists("specialneupravenysoubor13579.txt"));

    // It is the last chosen script: the dialog is offered it, as it is after a choice.
    zelva::test::ScriptedChooser chooser;
    window_.form().setScriptChooser(chooser.chooser());
    QTest::mouseClick(runButton(window_.form()), Qt::LeftButton);
    QCOMPARE(chooser.offered, std::vector<std::string>{script});
}

void WindowActionsTest::runAgainReadsTheLastScriptAnew_data() {
    QTest::addColumn<bool>("chosenBefore");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("after a script was chosen") << true << QString();
    // Greyed out until there is a script: no box about a script never chosen.
    QTest::newRow("before any") << false << QString();
}

void WindowActionsTest::runAgainReadsTheLastScriptAnew() {
    QFETCH(bool, chosenBefore);
    QFETCH(QString, boxText);
    if (chosenBefore) {
        QCOMPARE(window_.form().runScriptFile(window_.scratch().write("script.txt", kUp)),
                 std::nullopt);
        window_.scratch().write("script.txt", kRight);
    }

    const auto box = errorBoxOf([&] { QTest::keyClick(&window_.form(), Qt::Key_F5); });

    QCOMPARE(box.value_or(QString()), boxText);
    if (chosenBefore) QCOMPARE(shownAt(window_.form(), 450, 400), kBlack);
}

void WindowActionsTest::watchRunsEachSaveOnAWhitePicture_data() {
    QTest::addColumn<Save>("save");
    QTest::newRow("written in place") << Save(
        [](const ScratchDir& d, const std::string& bytes) { d.write("script.txt", bytes); });
    QTest::newRow("renamed over") << Save(
        [](const ScratchDir& d, const std::string& bytes) { d.renameOver("script.txt", bytes); });
    QTest::newRow("deleted and made anew")
        << Save([](const ScratchDir& d, const std::string& bytes) {
               ::unlink(d.path("script.txt").c_str());
               QVERIFY(untilSettled());
               d.write("script.txt", bytes);
           });
}

void WindowActionsTest::watchRunsEachSaveOnAWhitePicture() {
    QFETCH(Save, save);
    MainWindow& form = window_.form();
    form.setWatching(true);  // before any choice: it watches the first script chosen
    QCOMPARE(form.runScriptFile(window_.scratch().write("script.txt", kUp)), std::nullopt);
    QSignalSpy runs(&form, &MainWindow::runFinished);

    // Two saves, so that the second is seen after the watched file was replaced.
    for (const char* bytes : {kRight, kUp}) {
        const int before = runs.count();
        save(window_.scratch(), bytes);
        QTRY_COMPARE(runs.count(), before + 1);
        const bool up = bytes == kUp;
        QCOMPARE(shownAt(form, 400, 350), up ? kBlack : kWhite);
        QCOMPARE(shownAt(form, 450, 400), up ? kWhite : kBlack);
    }
    QVERIFY(untilSettled());
    QCOMPARE(runs.count(), 2);  // its own working copy beside the script is no change
}

void WindowActionsTest::watchMakesOneRunOfABurst() {
    MainWindow& form = window_.form();
    QCOMPARE(form.runScriptFile(window_.scratch().write("script.txt", kUp)), std::nullopt);
    action(form, zelva::kWatchActionName)->trigger();
    QVERIFY(form.isWatching());
    QSignalSpy runs(&form, &MainWindow::runFinished);

    for (int i = 0; i < 10; ++i) window_.scratch().write("script.txt", i % 2 ? kUp : kRight);

    QTRY_COMPARE(runs.count(), 1);
    QVERIFY(untilSettled());
    QCOMPARE(runs.count(), 1);
    QCOMPARE(shownAt(form, 400, 350), kBlack);
}

// A change that arrives while a run is going (here while the dialog of "Spustit" is open) is
// run once the run is over, however many changes came.
void WindowActionsTest::watchRunsOnceMoreAfterARunThatAChangeInterrupted() {
    MainWindow& form = window_.form();
    const std::string script = window_.scratch().write("script.txt", kUp);
    QCOMPARE(form.runScriptFile(script), std::nullopt);
    form.setWatching(true);
    QSignalSpy runs(&form, &MainWindow::runFinished);
    // Each change is heard and settled on while the run goes on.
    bool settled = true;
    form.setScriptChooser([&](const std::string&) {
        window_.scratch().write("script.txt", kUp);
        settled = untilSettled() && settled;
        window_.scratch().write("script.txt", kRight);
        settled = untilSettled() && settled;
        return std::optional<std::string>(script);
    });

    QTest::mouseClick(runButton(form), Qt::LeftButton);
    QVERIFY(settled);
    QCOMPARE(runs.count(), 0);

    QTRY_COMPARE(runs.count(), 1);
    QVERIFY(untilSettled());
    QCOMPARE(runs.count(), 1);
    QCOMPARE(shownAt(form, 400, 350), kWhite);
    QCOMPARE(shownAt(form, 450, 400), kBlack);
}

void WindowActionsTest::watchShowsAFailureWithoutABox() {
    MainWindow& form = window_.form();
    QCOMPARE(form.runScriptFile(window_.scratch().write("script.txt", kUp)), std::nullopt);
    form.setWatching(true);
    QSignalSpy runs(&form, &MainWindow::runFinished);

    const int boxes = zelva::test::modalsClosedDuring([&] {
        // A folder in the script's place cannot be read.
        ::unlink(window_.scratch().path("script.txt").c_str());
        QCOMPARE(::mkdir(window_.scratch().path("script.txt").c_str(), 0755), 0);
        QTRY_COMPARE(runs.count(), 1);
        QVERIFY(strip(form).isVisible());
        QCOMPARE(strip(form).text(), QStringLiteral("File access denied."));
        QCOMPARE(strip(form).geometry().bottom(), form.height() - 1);

        ::rmdir(window_.scratch().path("script.txt").c_str());
        window_.scratch().write("script.txt", kRight);
        QTRY_COMPARE(runs.count(), 2);
    });

    QCOMPARE(boxes, 0);
    QVERIFY(!strip(form).isVisible());
    QCOMPARE(shownAt(form, 450, 400), kBlack);
}

void WindowActionsTest::clearWhitensAndKeepsThePen() {
    MainWindow& form = window_.form();
    QCOMPARE(form.runScriptFile(window_.scratch().write("red.txt", "x czzzz0)0)255) n(3) d(100)")),
             std::nullopt);
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QImage white(form.picture().size(), form.picture().format());
    white.fill(kWhite);
    QCOMPARE(form.picture(), white);
    QCOMPARE(shownAt(form, 401, 350), kWhite);

    // No colour command: the turtle draws in the window's pen colour, red as before.
    QCOMPARE(form.runScriptFile(window_.scratch().write("plain.txt", kRight)), std::nullopt);
    QCOMPARE(shownAt(form, 450, 400), kRed);
}

void WindowActionsTest::saveWritesTheClientAreaWithoutTheButton_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("no suffix: PNG") << "picture"
                                    << "picture.png" << QByteArray("png");
    QTest::newRow("a suffix Qt writes") << "picture.bmp"
                                        << "picture.bmp" << QByteArray("bmp");
    // An SVG holds the lines (window_svg_test), or, past the lines the window keeps, these pixels.
}

void WindowActionsTest::saveWritesTheClientAreaWithoutTheButton() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    MainWindow& form = window_.form();
    form.resize(700, 600);
    QTRY_COMPARE(form.size(), QSize(700, 600));
    // Up to y 20, then left through the button's row.
    QCOMPARE(
        form.runScriptFile(window_.scratch().write("across.txt", "x n(1) d(380) lzzz(90) d(200)")),
        std::nullopt);
    const QString target = QString::fromStdString(window_.scratch().path(typed.toStdString()));

    QCOMPARE(withModals([&] { QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier); },
                        [&](QWidget* modal) {
                            auto* dialog = qobject_cast<QFileDialog*>(modal);
                            QVERIFY(dialog);
                            QVERIFY(zelva::test::typeAndConfirm(*dialog, target));
                        }),
             1);

    QImageReader reader(QString::fromStdString(window_.scratch().path(written.toStdString())));
    QCOMPARE(reader.format(), format);
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), QSize(700, 600));
    QCOMPARE(saved, form.picture().copy(0, 0, 700, 600));
    QCOMPARE(saved.pixelColor(325, 20), kBlack);  // under the button
}

void WindowActionsTest::saveSuggestsTheScriptsName_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("suggested");  // empty: no name is suggested
    QTest::newRow("a text file") << "square.txt"
                                 << "square.png";
    QTest::newRow("dots in the name") << "house.v2.txt"
                                      << "house.v2.png";
    QTest::newRow("no extension") << "star"
                                  << "star.png";
    // Never the script itself, which saving refuses to write over.
    QTest::newRow("a script named as a picture") << "drawing.png"
                                                 << "";
}

void WindowActionsTest::saveSuggestsTheScriptsName() {
    QFETCH(QString, script);
    QFETCH(QString, suggested);
    MainWindow& form = window_.form();
    QCOMPARE(form.runScriptFile(window_.scratch().write(script.toStdString(), "x n(1) d(10)")),
             std::nullopt);
    // Read, then closed before anything is judged: a dialog left open would hold the test.
    std::optional<QString> offered;
    QString folder;
    QCOMPARE(withModals([&] { form.savePictureAs(); },
                        [&](QWidget* modal) {
                            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                                if (auto* name = dialog->findChild<QLineEdit*>(
                                        QStringLiteral("fileNameEdit")))
                                    offered = name->text();
                                folder = dialog->directory().absolutePath();
                            }
                            modal->close();
                        }),
             1);
    QCOMPARE(offered, std::optional<QString>(suggested));
    // In the script's folder, whatever the name.
    QCOMPARE(QDir(folder).canonicalPath(),
             QDir(QString::fromStdString(window_.scratch().path("."))).canonicalPath());
}

void WindowActionsTest::saveFailureShowsTheErrorBox() {
    const std::string target = window_.scratch().path("gone/picture.png");
    int dialogs = 0;
    std::optional<QString> boxText;
    withModals(
        [&] { window_.form().savePictureAs(); },
        [&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                ++dialogs;
                QVERIFY(zelva::test::typeAndConfirm(*dialog, QString::fromStdString(target)));
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxText = box->text();
                box->close();
            }
        });
    QCOMPARE(dialogs, 1);
    QVERIFY(boxText);
    QVERIFY2(
        boxText->startsWith(QString::fromStdString("Cannot write the picture to " + target + ": ")),
        qPrintable(*boxText));
}

// Saves through the dialog, typing `name` and confirming that an existing file be replaced;
// returns the error box's text, if one opened.
std::optional<QString> saveAs(MainWindow& form, const std::string& name) {
    std::optional<QString> boxText;
    withModals([&] { form.savePictureAs(); },
               [&](QWidget* modal) {
                   if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                       // The dialog asks whether to replace an existing file from inside its
                       // accept(), while this timer's own slot is still running.
                       QTimer::singleShot(0, [] {
                           auto* ask =
                               qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                           if (ask && ask->button(QMessageBox::Yes))
                               ask->button(QMessageBox::Yes)->click();
                       });
                       QVERIFY(zelva::test::typeAndConfirm(*dialog, QString::fromStdString(name)));
                   } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                       boxText = box->text();
                       box->close();
                   }
               });
    return boxText;
}

// As zelva-render refuses them: a name of no picture format, the script last run and the
// working copy, whatever name they go by. An error box says so and nothing is written.
void WindowActionsTest::saveRefusesWhatItMustNotWrite() {
    const struct {
        const char* name;
        std::string typed;
        std::function<void(const ScratchDir&)> plant;
        std::string why;
    } table[] = {
        {"unknown extension", "picture.xyz", [](const ScratchDir&) {},
         "name it .png, .bmp or .svg"},
        {"icon", "picture.ico", [](const ScratchDir&) {}, "name it .png, .bmp or .svg"},
        {"the script", "drawing.png", [](const ScratchDir&) {}, "it is the script"},
        {"the script by another name", "alias.png",
         [](const ScratchDir& dir) {
             QCOMPARE(::link(dir.path("drawing.png").c_str(), dir.path("alias.png").c_str()), 0);
         },
         "it is the script"},
        {"the working copy by another name", "copy.png",
         [](const ScratchDir& dir) {
             QCOMPARE(::link(dir.path("specialneupravenysoubor13579.txt").c_str(),
                             dir.path("copy.png").c_str()),
                      0);
         },
         "it is the working copy"},
    };
    for (const auto& row : table) {
        ScratchDir dir;
        QCOMPARE(window_.form().runScriptFile(dir.write("drawing.png", kUp)), std::nullopt);
        row.plant(dir);
        const std::string listing = dir.listing();
        const std::string target = dir.path(row.typed);
        const std::optional<QString> box = saveAs(window_.form(), target);
        QVERIFY2(box, row.name);
        QCOMPARE(*box,
                 QString::fromStdString("Cannot write the picture to " + target + ": " + row.why));
        QCOMPARE(dir.read("drawing.png"), std::string(kUp));
        QCOMPARE(dir.read("specialneupravenysoubor13579.txt"), std::string("xn(1)d(100)"));
        QCOMPARE(dir.listing(), listing);
    }
}

// A picture saved over one kept private stays private.
void WindowActionsTest::saveKeepsThePermissionBitsOfTheFileItReplaces() {
    const std::string target = window_.scratch().write("private.png", "old");
    QCOMPARE(::chmod(target.c_str(), 0600), 0);
    QCOMPARE(saveAs(window_.form(), target), std::nullopt);
    struct stat st {};
    QCOMPARE(::stat(target.c_str(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QVERIFY(window_.scratch().read("private.png").starts_with("\x89PNG"));
}

void WindowActionsTest::dropOfOneFileRunsIt_data() {
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<bool>("runs");
    QTest::newRow("one file") << QStringList{"script.txt"} << true;
    QTest::newRow("two files") << QStringList{"script.txt", "other.txt"} << false;
}

void WindowActionsTest::dropOfOneFileRunsIt() {
    QFETCH(QStringList, dropped);
    QFETCH(bool, runs);
    MainWindow& form = window_.form();
    ScratchDir elsewhere(ScratchDir::Cwd::Keep);
    QList<QUrl> urls;
    for (const QString& name : dropped) {
        urls << QUrl::fromLocalFile(
            QString::fromStdString(elsewhere.write(name.toStdString(), kUp)));
    }
    QMimeData data;
    data.setUrls(urls);
    QSignalSpy finished(&form, &MainWindow::runFinished);

    const QPoint at(400, 500);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    QCOMPARE(enter.isAccepted(), runs);
    QCOMPARE(drop.isAccepted(), runs);

    if (runs) QTRY_COMPARE(finished.count(), 1);
    // Past what the drop queued: a second run, or a run of a drop refused, would be over.
    QVERIFY(zelva::test::waitPastTimersOf(std::chrono::milliseconds(0)));
    QCOMPARE(shownAt(form, 400, 350), runs ? kBlack : kWhite);
    QCOMPARE(elsewhere.exists("specialneupravenysoubor13579.txt"), runs);
}

QTEST_MAIN(WindowActionsTest)
#include "window_actions_test.moc"
