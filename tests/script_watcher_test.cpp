// ScriptWatcher on real files: each way an editor saves is seen once, a burst of writes is one
// change, other files in the folder and a deleted script are not changes, and a folder that
// does not exist cannot be watched.
#include "app/script_watcher.h"

#include <stdio.h>
#include <unistd.h>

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

void renameOver(const ScratchDir& dir, const std::string& bytes) {
    const std::string temporary = dir.write("script.txt.new", bytes);
    if (::rename(temporary.c_str(), dir.path("script.txt").c_str()) != 0)
        throw std::runtime_error("rename failed");
}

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
    void missingFolderCannotBeWatched();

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

void ScriptWatcherTest::missingFolderCannotBeWatched() {
    QVERIFY_THROWS_EXCEPTION(std::system_error, watcher_->watch(dir_->path("gone/script.txt")));
    QVERIFY(watcher_->fileName().empty());
}

QTEST_GUILESS_MAIN(ScriptWatcherTest)
#include "script_watcher_test.moc"
