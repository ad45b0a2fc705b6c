// ScriptWatcher on real files: each way an editor saves is seen once, a burst of writes is one
// change, other files in the folder and a deleted script are not changes, a folder that is
// missing, deleted or renamed away is watched again when it is back, and inotify's refusal is
// told with the limit to raise.
#include "app/runs/script_watcher.h"

#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <QSignalSpy>
#include <QtTest>

#include "tests/support/event_waits.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wait_until.h"

using zelva::ScriptWatcher;
using zelva::test::kWaitLimitMs;
using zelva::test::ScratchDir;

namespace {

// A save in steps; `seen` counts the changes told so far, for a step that waits for one.
using Save = std::function<void(const ScratchDir&, const QSignalSpy& seen)>;

// Once the watcher has heard of every file call made so far and settled on them: what it has
// not told of by then, it does not tell of. inotify queues a call's events before the call
// returns, and the watcher reads them at the event loop's next turn, starting its settling.
void untilSettled() {
    if (!zelva::test::waitPastTimersOf(ScriptWatcher::kSettleTime))
        throw std::runtime_error("the event loop is stuck");
}

// Once the watcher has told of `count` changes: a save that follows is one of its own.
void untilSeen(const QSignalSpy& seen, int count) {
    if (!zelva::test::processEventsUntil([&] { return seen.count() >= count; }))
        throw std::runtime_error("the watcher told of " + std::to_string(seen.count()) +
                                 " changes, not " + std::to_string(count));
}

void rename(const ScratchDir& dir, const std::string& from, const std::string& to) {
    if (::rename(dir.path(from).c_str(), dir.path(to).c_str()) != 0)
        throw std::runtime_error("rename failed");
}

void makeFolder(const ScratchDir& dir, const std::string& name) {
    if (::mkdir(dir.path(name).c_str(), 0755) != 0) throw std::runtime_error("mkdir failed");
}

// inotify refusing every watch, as when the user's watches are all taken.
int limitReached(int, const char*, std::uint32_t) {
    errno = ENOSPC;
    return -1;
}

const QString kLimitText = QStringLiteral(
    "Cannot watch the script: inotify's watch limit is reached; raise "
    "fs.inotify.max_user_watches.");

}  // namespace

Q_DECLARE_METATYPE(Save)

class ScriptWatcherTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWayOfSavingIsOneChange_data();
    void everyWayOfSavingIsOneChange();
    void burstOfWritesIsOneChange();
    void otherFilesAndADeletedScriptAreNoChange();
    void folderIsWatchedAgainWhenItIsBack_data();
    void folderIsWatchedAgainWhenItIsBack();
    void limitReachedIsToldWithTheSettingToRaise();

private:
    std::optional<ScratchDir> dir_;
    std::optional<ScriptWatcher> watcher_;
};

void ScriptWatcherTest::init() {
    dir_.emplace(ScratchDir::Cwd::Keep);
    dir_->write("script.txt", "x n(1) d(100)");
    watcher_.emplace();
}

void ScriptWatcherTest::cleanup() {
    watcher_.reset();
    dir_.reset();
}

void ScriptWatcherTest::everyWayOfSavingIsOneChange_data() {
    QTest::addColumn<Save>("save");
    QTest::addColumn<int>("changes");
    QTest::addColumn<bool>("throughLink");  // the script watched is a link to the one saved

    const Save inPlace = [](const ScratchDir& d, const QSignalSpy&) {
        d.write("script.txt", "x n(1) d(50)");
    };
    QTest::newRow("written in place") << inPlace << 1 << false;
    QTest::newRow("renamed over") << Save([](const ScratchDir& d, const QSignalSpy&) {
        d.renameOver("script.txt", "x n(1) d(50)");
    }) << 1 << false;
    // The file watched the first time is gone after it: the second save is seen all the same.
    QTest::newRow("renamed over twice") << Save([](const ScratchDir& d, const QSignalSpy& seen) {
        d.renameOver("script.txt", "x n(1) d(50)");
        untilSeen(seen, 1);
        d.renameOver("script.txt", "x n(1) d(60)");
    }) << 2 << false;
    // The deletion is settled on, with nothing to tell, before the file is made anew.
    QTest::newRow("deleted and made anew") << Save([](const ScratchDir& d, const QSignalSpy&) {
        ::unlink(d.path("script.txt").c_str());
        untilSettled();
        d.write("script.txt", "x n(1) d(50)");
    }) << 1 << false;
    QTest::newRow("the target of a link") << inPlace << 1 << true;
    // `ln -sfn . script.txt`: the name's own watch is then the folder's.
    QTest::newRow("a link to its folder, then renamed over")
        << Save([](const ScratchDir& d, const QSignalSpy& seen) {
               if (::symlink(".", d.path("script.txt.link").c_str()) != 0)
                   throw std::runtime_error("symlink failed");
               rename(d, "script.txt.link", "script.txt");
               untilSeen(seen, 1);
               d.renameOver("script.txt", "x n(1) d(50)");
           })
        << 2 << false;
}

void ScriptWatcherTest::everyWayOfSavingIsOneChange() {
    QFETCH(Save, save);
    QFETCH(int, changes);
    QFETCH(bool, throughLink);
    std::string watched = dir_->path("script.txt");
    ScratchDir linkFolder(ScratchDir::Cwd::Keep);
    if (throughLink) {
        watched = linkFolder.path("link.txt");
        QCOMPARE(::symlink(dir_->path("script.txt").c_str(), watched.c_str()), 0);
    }
    watcher_->watch(watched);
    QSignalSpy seen(&*watcher_, &ScriptWatcher::scriptChanged);

    save(*dir_, seen);

    QTRY_COMPARE_WITH_TIMEOUT(seen.count(), changes, kWaitLimitMs);
    untilSettled();
    QCOMPARE(seen.count(), changes);
}

void ScriptWatcherTest::burstOfWritesIsOneChange() {
    watcher_->watch(dir_->path("script.txt"));
    QSignalSpy changes(&*watcher_, &ScriptWatcher::scriptChanged);

    for (int i = 0; i < 10; ++i) dir_->write("script.txt", "x n(1) d(" + std::to_string(i) + ")");

    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, kWaitLimitMs);
    untilSettled();
    QCOMPARE(changes.count(), 1);
}

void ScriptWatcherTest::otherFilesAndADeletedScriptAreNoChange() {
    watcher_->watch(dir_->path("script.txt"));
    QSignalSpy changes(&*watcher_, &ScriptWatcher::scriptChanged);

    // What a run writes beside the script, and a script that is deleted.
    dir_->write("specialneupravenysoubor13579.txt", "xn(1)d(100)");
    ::unlink(dir_->path("script.txt").c_str());

    untilSettled();
    QCOMPARE(changes.count(), 0);
}

void ScriptWatcherTest::folderIsWatchedAgainWhenItIsBack_data() {
    QTest::addColumn<QString>("watched");
    QTest::addColumn<Save>("makeAgain");

    // Each step is settled on before the next, as when a person or a build does them.
    QTest::newRow("deleted, made again, saved")
        << QStringLiteral("sub/script.txt") << Save([](const ScratchDir& d, const QSignalSpy&) {
               std::filesystem::remove_all(d.path("sub"));
               untilSettled();
               makeFolder(d, "sub");
               untilSettled();
               d.write("sub/script.txt", "x n(1) d(50)");
           });
    // Back with the script in it: that alone is a change.
    QTest::newRow("renamed away and back")
        << QStringLiteral("sub/script.txt") << Save([](const ScratchDir& d, const QSignalSpy&) {
               rename(d, "sub", "sub.old");
               untilSettled();
               rename(d, "sub.old", "sub");
           });
    // The folder renamed away is no longer the path's: its script is not watched.
    QTest::newRow("renamed away, a new one made")
        << QStringLiteral("sub/script.txt") << Save([](const ScratchDir& d, const QSignalSpy&) {
               rename(d, "sub", "sub.old");
               untilSettled();
               d.write("sub.old/script.txt", "x d(1)");
               untilSettled();
               makeFolder(d, "sub");
               d.write("sub/script.txt", "x n(1) d(50)");
           });
    QTest::newRow("missing from the start, made with the script")
        << QStringLiteral("new/deeper/script.txt")
        << Save([](const ScratchDir& d, const QSignalSpy&) {
               makeFolder(d, "new");
               untilSettled();
               makeFolder(d, "new/deeper");
               d.write("new/deeper/script.txt", "x n(1) d(50)");
           });
}

void ScriptWatcherTest::folderIsWatchedAgainWhenItIsBack() {
    QFETCH(QString, watched);
    QFETCH(Save, makeAgain);
    makeFolder(*dir_, "sub");
    dir_->write("sub/script.txt", "x n(1) d(100)");
    watcher_->watch(dir_->path(watched.toStdString()));
    QSignalSpy seen(&*watcher_, &ScriptWatcher::scriptChanged);
    // As the window is after a run there: a folder that is somebody's current folder hears of
    // its own deletion only when they leave it.
    zelva::test::CurrentFolder inside(dir_->path("sub"));

    makeAgain(*dir_, seen);
    QTRY_COMPARE_WITH_TIMEOUT(seen.count(), 1, kWaitLimitMs);
    untilSettled();
    QCOMPARE(seen.count(), 1);

    // Watched as before it went: a save in place is seen.
    dir_->write(watched.toStdString(), "x n(1) d(70)");
    QTRY_COMPARE_WITH_TIMEOUT(seen.count(), 2, kWaitLimitMs);
}

void ScriptWatcherTest::limitReachedIsToldWithTheSettingToRaise() {
    watcher_->setAddWatch(limitReached);
    try {
        watcher_->watch(dir_->path("script.txt"));
        QFAIL("the watch went through");
    } catch (const std::system_error& error) {
        QCOMPARE(zelva::watchFailureText(error), kLimitText);
    }
    // Nothing is left half watched: a save is not seen.
    QSignalSpy saves(&*watcher_, &ScriptWatcher::scriptChanged);
    dir_->write("script.txt", "x n(1) d(70)");
    untilSettled();
    QCOMPARE(saves.count(), 0);

    // Reached when the folder comes back: told by a signal, as nobody called. Only the new
    // watch of the folder meets the limit; inotify answers the rest, so the folder's going is
    // no failure: the watch of the folder above is the one the watcher holds already.
    makeFolder(*dir_, "sub");
    watcher_.emplace();
    watcher_->watch(dir_->path("sub/script.txt"));
    QSignalSpy failures(&*watcher_, &ScriptWatcher::watchFailed);
    const std::string sub = dir_->path("sub");
    watcher_->setAddWatch([sub](int inotify, const char* path, std::uint32_t mask) {
        if (path == sub && ::access(path, F_OK) == 0) return limitReached(inotify, path, mask);
        return ::inotify_add_watch(inotify, path, mask);
    });
    std::filesystem::remove_all(sub);
    untilSettled();
    QCOMPARE(failures.count(), 0);
    makeFolder(*dir_, "sub");
    QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, kWaitLimitMs);
    untilSettled();
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.front().front().toString(), kLimitText);
}

QTEST_GUILESS_MAIN(ScriptWatcherTest)
#include "script_watcher_test.moc"
