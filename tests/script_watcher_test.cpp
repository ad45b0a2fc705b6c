// ScriptWatcher on real files: each way an editor saves is seen once, a burst of writes is one
// change, other files in the folder and a deleted script are not changes, a folder that is
// missing, deleted or renamed away is watched again when it is back, and inotify's refusal is
// told with the limit to raise.
#include "app/script_watcher.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <QSignalSpy>
#include <QtTest>

#include "tests/support/scratch_dir.h"

using zelva::ScriptWatcher;
using zelva::test::ScratchDir;

Q_DECLARE_METATYPE(std::function<void(const ScratchDir&)>)

namespace {

using Save = std::function<void(const ScratchDir&)>;

// Longer than any settling the watcher does: what has not come by then does not come.
constexpr int kQuietMs = 300;

void renameOver(const ScratchDir& dir, const std::string& bytes,
                const std::string& name = "script.txt") {
    const std::string temporary = dir.write(name + ".new", bytes);
    if (::rename(temporary.c_str(), dir.path(name).c_str()) != 0)
        throw std::runtime_error("rename failed");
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

    const Save inPlace = [](const ScratchDir& d) { d.write("script.txt", "x n(1) d(50)"); };
    QTest::newRow("written in place") << inPlace << 1 << false;
    QTest::newRow("renamed over") << Save([](const ScratchDir& d) {
        renameOver(d, "x n(1) d(50)");
    }) << 1 << false;
    // The file watched the first time is gone after it: the second save is seen all the same.
    QTest::newRow("renamed over twice") << Save([](const ScratchDir& d) {
        renameOver(d, "x n(1) d(50)");
        QTest::qWait(kQuietMs);
        renameOver(d, "x n(1) d(60)");
    }) << 2 << false;
    QTest::newRow("deleted and made anew") << Save([](const ScratchDir& d) {
        ::unlink(d.path("script.txt").c_str());
        QTest::qWait(kQuietMs);
        d.write("script.txt", "x n(1) d(50)");
    }) << 1 << false;
    QTest::newRow("the target of a link") << inPlace << 1 << true;
    // `ln -sfn . script.txt`: the name's own watch is then the folder's.
    QTest::newRow("a link to its folder, then renamed over") << Save([](const ScratchDir& d) {
        if (::symlink(".", d.path("script.txt.link").c_str()) != 0)
            throw std::runtime_error("symlink failed");
        rename(d, "script.txt.link", "script.txt");
        QTest::qWait(kQuietMs);
        renameOver(d, "x n(1) d(50)");
    }) << 2 << false;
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

    save(*dir_);

    QTRY_COMPARE(seen.count(), changes);
    QTest::qWait(kQuietMs);
    QCOMPARE(seen.count(), changes);
}

void ScriptWatcherTest::burstOfWritesIsOneChange() {
    watcher_->watch(dir_->path("script.txt"));
    QSignalSpy changes(&*watcher_, &ScriptWatcher::scriptChanged);

    for (int i = 0; i < 10; ++i) dir_->write("script.txt", "x n(1) d(" + std::to_string(i) + ")");

    QTRY_COMPARE(changes.count(), 1);
    QTest::qWait(kQuietMs);
    QCOMPARE(changes.count(), 1);
}

void ScriptWatcherTest::otherFilesAndADeletedScriptAreNoChange() {
    watcher_->watch(dir_->path("script.txt"));
    QSignalSpy changes(&*watcher_, &ScriptWatcher::scriptChanged);

    // What a run writes beside the script, and a script that is deleted.
    dir_->write("specialneupravenysoubor13579.txt", "xn(1)d(100)");
    ::unlink(dir_->path("script.txt").c_str());

    QTest::qWait(kQuietMs);
    QCOMPARE(changes.count(), 0);
}

void ScriptWatcherTest::folderIsWatchedAgainWhenItIsBack_data() {
    QTest::addColumn<QString>("watched");
    QTest::addColumn<Save>("makeAgain");

    QTest::newRow("deleted, made again, saved")
        << QStringLiteral("sub/script.txt") << Save([](const ScratchDir& d) {
               std::filesystem::remove_all(d.path("sub"));
               QTest::qWait(kQuietMs);
               makeFolder(d, "sub");
               QTest::qWait(kQuietMs);
               d.write("sub/script.txt", "x n(1) d(50)");
           });
    // Back with the script in it: that alone is a change.
    QTest::newRow("renamed away and back")
        << QStringLiteral("sub/script.txt") << Save([](const ScratchDir& d) {
               rename(d, "sub", "sub.old");
               QTest::qWait(kQuietMs);
               rename(d, "sub.old", "sub");
           });
    // The folder renamed away is no longer the path's: its script is not watched.
    QTest::newRow("renamed away, a new one made")
        << QStringLiteral("sub/script.txt") << Save([](const ScratchDir& d) {
               rename(d, "sub", "sub.old");
               QTest::qWait(kQuietMs);
               d.write("sub.old/script.txt", "x d(1)");
               QTest::qWait(kQuietMs);
               makeFolder(d, "sub");
               d.write("sub/script.txt", "x n(1) d(50)");
           });
    QTest::newRow("missing from the start, made with the script")
        << QStringLiteral("new/deeper/script.txt") << Save([](const ScratchDir& d) {
               makeFolder(d, "new");
               QTest::qWait(kQuietMs);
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

    makeAgain(*dir_);
    QTRY_COMPARE(seen.count(), 1);
    QTest::qWait(kQuietMs);
    QCOMPARE(seen.count(), 1);

    // Watched as before it went: a save in place is seen.
    dir_->write(watched.toStdString(), "x n(1) d(70)");
    QTRY_COMPARE(seen.count(), 2);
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
    QTest::qWait(kQuietMs);
    QCOMPARE(saves.count(), 0);

    // Reached when the folder comes back: told by a signal, as nobody called.
    makeFolder(*dir_, "sub");
    watcher_.emplace();
    watcher_->watch(dir_->path("sub/script.txt"));
    QSignalSpy failures(&*watcher_, &ScriptWatcher::watchFailed);
    watcher_->setAddWatch(limitReached);
    std::filesystem::remove_all(dir_->path("sub"));
    QTest::qWait(kQuietMs);
    makeFolder(*dir_, "sub");
    QTRY_COMPARE(failures.count(), 1);
    QCOMPARE(failures.front().front().toString(), kLimitText);
}

QTEST_GUILESS_MAIN(ScriptWatcherTest)
#include "script_watcher_test.moc"
