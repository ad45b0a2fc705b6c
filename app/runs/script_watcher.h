// ScriptWatcher: tells when a script file has been saved, however the editor saves it: written
// in place, written under another name and renamed over it, or deleted and made anew. It
// watches the file and its folder with Linux's inotify; a burst of changes gives one
// scriptChanged(), kSettleTime after the last of them, and none while the file is missing.
// It watches the path, not the folder it found there: a folder that is missing, deleted or
// renamed away is waited for in the nearest folder above it that exists, and when it is there
// again with the script in it, that is a change too.
// Names are bytes, as the file calls take them. watch() throws std::system_error when inotify
// refuses to watch (its limit reached, a folder that may not be read); a refusal later, when a
// folder comes back, is told by watchFailed().
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace zelva {

class ScriptWatcher : public QObject {
    Q_OBJECT

public:
    // Long enough to take an editor's truncate-and-write as one save, short enough not to be
    // noticed.
    static constexpr std::chrono::milliseconds kSettleTime{30};

    // inotify_add_watch's form; replaceable so that tests can make inotify refuse.
    using AddWatch = std::function<int(int inotify, const char* path, std::uint32_t mask)>;

    explicit ScriptWatcher(QObject* parent = nullptr);
    ~ScriptWatcher() override;

    // Watches `fileName` (made absolute) from now on, in place of any file watched before.
    void watch(const std::string& fileName);
    void stop();

    void setAddWatch(AddWatch addWatch) { addWatch_ = std::move(addWatch); }

signals:
    void scriptChanged();
    // The script's folder came back but cannot be watched; `text` says why, as
    // watchFailureText() does.
    void watchFailed(const QString& text);

private:
    void readEvents();
    void settled();
    void watchFile();
    bool watchFolder();
    void watchAncestor(int watch, const std::string& name);
    void loseFolder();
    void release(int& watch);

    AddWatch addWatch_;
    int inotify_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // One inotify watch per inode: when the script is a link to its own folder, say, two of
    // these are the same watch, which serves both and is removed only when neither needs it.
    int folderWatch_ = -1;
    int fileWatch_ = -1;
    int ancestorWatch_ = -1;  // the folder above the script's, or above the first one missing
    std::string fileName_;
    std::string folder_;
    std::string baseName_;
    std::string awaitedName_;  // the name in it that the path goes on with
    QTimer settle_;
};

// What the window says when a script cannot be watched, naming the limit to raise when it is
// inotify's: "Cannot watch the script: ...".
QString watchFailureText(const std::system_error& error);

}  // namespace zelva
