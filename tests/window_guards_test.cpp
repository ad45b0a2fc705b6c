// What the window refuses, and the places it must not trip over, on Qt's offscreen platform:
// actions that need a script before there is one, a run asked for while another goes on, and
// current folders that are gone or deeper than a name can reach.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/window/main_window.h"
#include "runner/files/working_copy.h"
#include "tests/support/deep_folder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_chooser.h"
#include "tests/support/window_fixture.h"

using zelva::MainWindow;
using zelva::test::action;
using zelva::test::kUp;
using zelva::test::ScratchDir;

namespace {}  // namespace

class WindowGuardsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runAgainAndWatchWaitForAScript();
    void aRunAskedForDuringARunLeavesNoChoiceBehind();
    void aRelativeScriptInADeletedFolderIsNotFound();
    void aFolderDeeperThanANameReachesWorks();

private:
    zelva::test::WindowFixture window_;
};

void WindowGuardsTest::init() { QVERIFY(window_.open()); }

void WindowGuardsTest::cleanup() { window_.close(); }

void WindowGuardsTest::runAgainAndWatchWaitForAScript() {
    MainWindow& form = window_.form();
    QAction* runAgain = action(form, zelva::kRunAgainActionName);
    QAction* watch = action(form, zelva::kWatchActionName);
    QVERIFY(!runAgain->isEnabled());
    QVERIFY(!watch->isEnabled());

    // Once a script was chosen, also one that then failed, both can be used.
    QCOMPARE(form.runScriptFile(window_.scratch().path("missing.txt")),
             QStringLiteral("File not found."));
    QVERIFY(runAgain->isEnabled());
    QVERIFY(watch->isEnabled());
}

// A drop (or anything queued) that asks for a run while one goes on starts nothing, and the
// next press of "Spustit" asks for the script as always.
void WindowGuardsTest::aRunAskedForDuringARunLeavesNoChoiceBehind() {
    MainWindow& form = window_.form();
    std::string longScript = "x";
    while (longScript.size() < 3u << 20) longScript += " d(1) d(-1)";  // several buffers
    const std::string script = window_.scratch().write("long.txt", longScript);
    const std::string dropped = window_.scratch().write("dropped.txt", kUp);

    std::optional<QString> duringTheRun = QStringLiteral("not asked");
    QTimer::singleShot(0, &form, [&] { duringTheRun = form.runScriptFile(dropped); });
    QCOMPARE(form.runScriptFile(script), std::nullopt);
    QCOMPARE(duringTheRun, std::nullopt);

    zelva::test::ScriptedChooser chooser;
    form.setScriptChooser(chooser.chooser());
    QCOMPARE(form.runCommand(), std::nullopt);
    QCOMPARE(chooser.offered.size(), std::size_t{1});
    QCOMPARE(form.picture().pixelColor(400, 350), QColor(Qt::white));  // the drop never ran
}

// `zelva s.txt` started in a folder that was deleted meanwhile: as any program, it finds no
// file there.
void WindowGuardsTest::aRelativeScriptInADeletedFolderIsNotFound() {
    const std::string gone = window_.scratch().path("gone");
    QCOMPARE(::mkdir(gone.c_str(), 0755), 0);
    QCOMPARE(::chdir(gone.c_str()), 0);
    QCOMPARE(::rmdir(gone.c_str()), 0);
    QCOMPARE(window_.form().runScriptFile("s.txt"), QStringLiteral("File not found."));
}

void WindowGuardsTest::aFolderDeeperThanANameReachesWorks() {
    const zelva::test::DeepFolder deep(window_.scratch().path());
    const std::string script = deep.write("s.txt", kUp);
    QCOMPARE(window_.form().runScriptFile(script), std::nullopt);
    QVERIFY(deep.exists(zelva::kWorkingCopyName));
    QCOMPARE(window_.form().picture().pixelColor(400, 350), QColor(Qt::black));
}

QTEST_MAIN(WindowGuardsTest)
#include "window_guards_test.moc"
