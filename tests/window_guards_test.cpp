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

using zelva::MainWindow;
using zelva::test::ScratchDir;

namespace {

const char kUp[] = "x n(1) d(100)";  // (400, 400) up to (400, 300)

QAction* action(MainWindow& form, const char* name) {
    return form.findChild<QAction*>(QLatin1String(name));
}

}  // namespace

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
    std::optional<ScratchDir> scratch_;
    std::optional<MainWindow> form_;
};

void WindowGuardsTest::init() {
    scratch_.emplace();
    form_.emplace();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(&*form_));
}

void WindowGuardsTest::cleanup() {
    form_.reset();
    scratch_.reset();
}

void WindowGuardsTest::runAgainAndWatchWaitForAScript() {
    MainWindow& form = *form_;
    QAction* runAgain = action(form, zelva::kRunAgainActionName);
    QAction* watch = action(form, zelva::kWatchActionName);
    QVERIFY(!runAgain->isEnabled());
    QVERIFY(!watch->isEnabled());

    // Once a script was chosen, also one that then failed, both can be used.
    QCOMPARE(form.runScriptFile(scratch_->path("missing.txt")), QStringLiteral("File not found."));
    QVERIFY(runAgain->isEnabled());
    QVERIFY(watch->isEnabled());
}

// A drop (or anything queued) that asks for a run while one goes on starts nothing, and the
// next press of "Spustit" asks for the script as always.
void WindowGuardsTest::aRunAskedForDuringARunLeavesNoChoiceBehind() {
    MainWindow& form = *form_;
    std::string longScript = "x";
    while (longScript.size() < 3u << 20) longScript += " d(1) d(-1)";  // several buffers
    const std::string script = scratch_->write("long.txt", longScript);
    const std::string dropped = scratch_->write("dropped.txt", kUp);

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
    const std::string gone = scratch_->path("gone");
    QCOMPARE(::mkdir(gone.c_str(), 0755), 0);
    QCOMPARE(::chdir(gone.c_str()), 0);
    QCOMPARE(::rmdir(gone.c_str()), 0);
    QCOMPARE(form_->runScriptFile("s.txt"), QStringLiteral("File not found."));
}

void WindowGuardsTest::aFolderDeeperThanANameReachesWorks() {
    const zelva::test::DeepFolder deep(scratch_->path());
    const std::string script = deep.write("s.txt", kUp);
    QCOMPARE(form_->runScriptFile(script), std::nullopt);
    QVERIFY(deep.exists(zelva::kWorkingCopyName));
    QCOMPARE(form_->picture().pixelColor(400, 350), QColor(Qt::black));
}

QTEST_MAIN(WindowGuardsTest)
#include "window_guards_test.moc"
