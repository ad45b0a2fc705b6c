// The watch loop of the window against what editors, builds and a second window do, on Qt's
// offscreen platform: every watch run draws the script's own picture, a newer save stops a run
// still going, a close starts nothing more, a folder that goes and comes back is picked up, a
// working copy in use is tried again, and the watch's failures are said at the bottom of the
// picture, never in a box.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "app/runs/script_watcher.h"
#include "app/view/status_overlay.h"
#include "app/window/main_window.h"
#include "canvas/raster_canvas.h"
#include "runner/run/runner.h"
#include "tests/support/event_waits.h"
#include "tests/support/modal_windows.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/window_fixture.h"

using zelva::MainWindow;
using zelva::test::modalsClosedDuring;
using zelva::test::ScratchDir;

using Move = std::function<void(const ScratchDir&)>;
Q_DECLARE_METATYPE(Move)

using zelva::test::kBlack;
using zelva::test::kRed;
using zelva::test::kRight;
using zelva::test::kUp;
using zelva::test::kWhite;
using zelva::test::shownAt;
using zelva::test::strip;

namespace {

// Far longer than a stopped run takes to end; only a run that is not stopped gets there.
constexpr int kStuckRunMs = 15000;

// Grows the script in place to 1 TiB of holes: a watch run of it reads for minutes.
void growHuge(const std::string& script) {
    QCOMPARE(::truncate(script.c_str(), std::int64_t{1} << 40), 0);
}

// Runs `action` from within the next run of `form`, once it is under way. Should the run not
// end within kStuckRunMs after that, the window is closed, which ends any run: a test that
// fails does not hang.
class DuringRun {
public:
    DuringRun(MainWindow& form, std::function<void()> action) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this, &form, action] {
            if (!form.isRunning()) return;
            poll_.stop();
            action();
            QTimer::singleShot(kStuckRunMs, &form, [&form] {
                if (form.isRunning()) form.close();
            });
        });
        poll_.start();
    }
    bool done() const { return !poll_.isActive(); }

private:
    QTimer poll_;
};

// The picture zelva-render draws of `script`: the run of the window without the window.
QImage headlessPicture(const std::string& script) {
    ScratchDir folder(ScratchDir::Cwd::Keep);
    zelva::test::CurrentFolder inside(folder.path());
    zelva::Runner runner;
    zelva::RasterCanvas canvas;
    runner.run(script, canvas);
    return canvas.image();
}

QImage clientPicture(MainWindow& form) {
    return form.picture().copy(QRect(QPoint(0, 0), zelva::kClientSize));
}

}  // namespace

class WindowWatchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWatchRunStartsWithTheNewWindowsPen();
    void newerSaveStopsAWatchRunStillGoing();
    void closeDuringAWatchRunStartsNoOtherRun();
    void folderMadeAgainIsWatchedAndEntered_data();
    void folderMadeAgainIsWatchedAndEntered();
    void workingCopyInUseIsTriedAgain();
    void missingFolderFailsWithoutABoxAndIsWaitedFor();
    void watchLimitIsSaidWithoutABox();

private:
    zelva::test::WindowFixture window_;
};

void WindowWatchTest::init() { QVERIFY(window_.open()); }

void WindowWatchTest::cleanup() { window_.close(); }

// A black line, then red: a run that keeps the pen draws the next run's line red.
void WindowWatchTest::everyWatchRunStartsWithTheNewWindowsPen() {
    MainWindow& form = window_.form();
    const char redAtTheEnd[] = "xn(3) d(100) czzzz0)0)255) d(0)";
    const std::string script = window_.scratch().write("s.txt", redAtTheEnd);
    const QImage headless = headlessPicture(script);
    QCOMPARE(headless.pixelColor(400, 350), kBlack);
    form.setWatching(true);
    QCOMPARE(form.runScriptFile(script), std::nullopt);
    QCOMPARE(clientPicture(form), headless);
    QSignalSpy runs(&form, &MainWindow::runFinished);

    for (int save = 1; save <= 2; ++save) {
        window_.scratch().write("s.txt", redAtTheEnd);  // the same bytes again
        QTRY_COMPARE(runs.count(), save);
        QCOMPARE(clientPicture(form), headless);
    }

    // "Run again" keeps the pen the last run left, as "Spustit" does.
    QTest::keyClick(&form, Qt::Key_F5);
    QCOMPARE(runs.count(), 3);
    QCOMPARE(shownAt(form, 400, 350), kRed);
}

void WindowWatchTest::newerSaveStopsAWatchRunStillGoing() {
    MainWindow& form = window_.form();
    const std::string script = window_.scratch().write("script.txt", kUp);
    form.setWatching(true);
    QCOMPARE(form.runScriptFile(script), std::nullopt);
    QSignalSpy runs(&form, &MainWindow::runFinished);

    DuringRun save(form, [&] { window_.scratch().renameOver("script.txt", kRight); });
    growHuge(script);

    QTRY_VERIFY(save.done());
    QTRY_COMPARE(runs.count(), 1);
    QVERIFY(form.isVisible());
    QCOMPARE(shownAt(form, 450, 400), kBlack);
    QCOMPARE(shownAt(form, 400, 350), kWhite);
    QCOMPARE(window_.scratch().read(zelva::kWorkingCopyName), std::string("xn(1)hz(90)d(100)"));
    QVERIFY(!strip(form).isVisible());
}

// The save comes just before the close, too late for the watch to have taken it up.
void WindowWatchTest::closeDuringAWatchRunStartsNoOtherRun() {
    MainWindow& form = window_.form();
    const std::string script = window_.scratch().write("script.txt", kUp);
    form.setWatching(true);
    QCOMPARE(form.runScriptFile(script), std::nullopt);
    QSignalSpy runs(&form, &MainWindow::runFinished);

    DuringRun saveAndClose(form, [&] {
        window_.scratch().renameOver("script.txt", kRight);
        form.close();
    });
    growHuge(script);

    QTRY_VERIFY(saveAndClose.done());
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(!form.isRunning());
    const int runsAtClose = runs.count();
    // Past the time the watch would take to settle on the save and run it.
    QVERIFY(zelva::test::waitPastTimersOf(zelva::ScriptWatcher::kSettleTime));
    QCOMPARE(runs.count(), runsAtClose);
    QCOMPARE(window_.scratch().read(zelva::kWorkingCopyName), std::string("xn(1)d(100)"));
    QCOMPARE(shownAt(form, 450, 400), kWhite);
}

void WindowWatchTest::folderMadeAgainIsWatchedAndEntered_data() {
    QTest::addColumn<Move>("takeAway");
    QTest::newRow("deleted") << Move(
        [](const ScratchDir& d) { std::filesystem::remove_all(d.path("sub")); });
    QTest::newRow("renamed") << Move([](const ScratchDir& d) {
        std::filesystem::remove_all(d.path("sub.old"));
        QCOMPARE(::rename(d.path("sub").c_str(), d.path("sub.old").c_str()), 0);
    });
}

// A build that wipes its output folder and writes the script anew; the current folder was the
// folder that went away.
void WindowWatchTest::folderMadeAgainIsWatchedAndEntered() {
    QFETCH(Move, takeAway);
    MainWindow& form = window_.form();
    QCOMPARE(::mkdir(window_.scratch().path("sub").c_str(), 0755), 0);
    form.setWatching(true);
    QCOMPARE(form.runScriptFile(window_.scratch().write("sub/script.txt", kUp)), std::nullopt);
    QSignalSpy runs(&form, &MainWindow::runFinished);

    takeAway(window_.scratch());
    // The watch has heard of the folder going and settled on it before the folder is back.
    QVERIFY(zelva::test::waitPastTimersOf(zelva::ScriptWatcher::kSettleTime));
    QCOMPARE(::mkdir(window_.scratch().path("sub").c_str(), 0755), 0);
    window_.scratch().write("sub/script.txt", kRight);

    QTRY_COMPARE(runs.count(), 1);
    QVERIFY(!strip(form).isVisible());
    QCOMPARE(shownAt(form, 450, 400), kBlack);
    QCOMPARE(window_.scratch().read(std::string("sub/") + zelva::kWorkingCopyName),
             std::string("xn(1)hz(90)d(100)"));

    // "Run again" too runs where the script is now.
    form.setWatching(false);
    takeAway(window_.scratch());
    QCOMPARE(::mkdir(window_.scratch().path("sub").c_str(), 0755), 0);
    window_.scratch().write("sub/script.txt", kUp);
    QCOMPARE(modalsClosedDuring([&] { QTest::keyClick(&form, Qt::Key_F5); }), 0);
    QCOMPARE(window_.scratch().read(std::string("sub/") + zelva::kWorkingCopyName),
             std::string("xn(1)d(100)"));
}

// Another run (a second window watching the same script) holds the working copy.
void WindowWatchTest::workingCopyInUseIsTriedAgain() {
    MainWindow& form = window_.form();
    form.setWatching(true);
    QCOMPARE(form.runScriptFile(window_.scratch().write("script.txt", kUp)), std::nullopt);
    QSignalSpy runs(&form, &MainWindow::runFinished);

    const int held =
        ::open(window_.scratch().path(zelva::kWorkingCopyName).c_str(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    QCOMPARE(::fcntl(held, F_OFD_SETLK, &lock), 0);
    window_.scratch().write("script.txt", kRight);
    QTRY_COMPARE(runs.count(), 1);
    QCOMPARE(strip(form).text(), QStringLiteral("I/O error 32."));
    ::close(held);

    QTRY_COMPARE(shownAt(form, 450, 400), kBlack);
    QVERIFY(!strip(form).isVisible());
    QCOMPARE(window_.scratch().read(zelva::kWorkingCopyName), std::string("xn(1)hz(90)d(100)"));
}

// `zelva --watch nosuchdir/x.txt`, then the folder and the script are made.
void WindowWatchTest::missingFolderFailsWithoutABoxAndIsWaitedFor() {
    MainWindow& form = window_.form();
    form.setWatching(true);
    QSignalSpy runs(&form, &MainWindow::runFinished);
    QCOMPARE(
        modalsClosedDuring([&] { form.openScript(window_.scratch().path("nosuchdir/x.txt")); }), 0);
    QVERIFY(strip(form).isVisible());
    QCOMPARE(strip(form).text(), QStringLiteral("Invalid filename."));
    QVERIFY(form.isWatching());

    QCOMPARE(::mkdir(window_.scratch().path("nosuchdir").c_str(), 0755), 0);
    window_.scratch().write("nosuchdir/x.txt", kUp);
    QTRY_COMPARE(runs.count(), 2);
    QCOMPARE(shownAt(form, 400, 350), kBlack);
    QVERIFY(!strip(form).isVisible());
}

void WindowWatchTest::watchLimitIsSaidWithoutABox() {
    MainWindow& form = window_.form();
    auto* watcher = form.findChild<zelva::ScriptWatcher*>();
    QVERIFY(watcher);
    watcher->setAddWatch([](int, const char*, std::uint32_t) {
        errno = ENOSPC;
        return -1;
    });
    form.setWatching(true);
    const std::string script = window_.scratch().write("script.txt", kUp);
    QCOMPARE(modalsClosedDuring([&] { form.openScript(script); }), 0);
    QCOMPARE(strip(form).text(),
             QStringLiteral("Cannot watch the script: inotify's watch limit is reached; raise "
                            "fs.inotify.max_user_watches."));
    QCOMPARE(shownAt(form, 400, 350), kBlack);

    // Still in watch mode although nothing could be watched: a failing run is no box either.
    QCOMPARE(::unlink(script.c_str()), 0);
    QCOMPARE(modalsClosedDuring([&] { QTest::keyClick(&form, Qt::Key_F5); }), 0);
    QCOMPARE(strip(form).text(), QStringLiteral("File not found."));
}

QTEST_MAIN(WindowWatchTest)
#include "window_watch_test.moc"
