// ScriptWatcher: tells when a script file has been saved, however the editor saves it: written
// in place, written under another name and renamed over it, or deleted and made anew. It
// watches the file and its folder with Linux's inotify; a burst of changes gives one
// scriptChanged(), kSettleTime after the last of them, and none while the file is missing.
// Names are bytes, as the file calls take them. watch() throws std::system_error when the
// script's folder cannot be watched.
#pragma once

#include <chrono>
#include <string>

#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace zelva {

class ScriptWatcher : public QObject {
    Q_OBJECT

public:
    // Long enough to take an editor's truncate-and-write as one save, short enough not to be
    // noticed.
    static constexpr std::chrono::milliseconds kSettleTime{30};

    explicit ScriptWatcher(QObject* parent = nullptr);
    ~ScriptWatcher() override;

    // Watches `fileName` (made absolute) from now on, in place of any file watched before.
    void watch(const std::string& fileName);
    void stop();
    // The file watched, empty when none.
    const std::string& fileName() const { return fileName_; }

signals:
    void scriptChanged();

private:
    void readEvents();
    void settled();
    void watchFile();

    int inotify_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    int folderWatch_ = -1;
    int fileWatch_ = -1;
    std::string fileName_;
    std::string baseName_;
    QTimer settle_;
};

}  // namespace zelva
