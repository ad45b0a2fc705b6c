#include "app/script_watcher.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QSocketNotifier>

namespace zelva {

namespace {

// What a save does to the file itself. IN_ATTRIB also catches `touch`.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB;
// What a save does to the file's name in its folder: a new file under it, or one renamed over
// it, and writes in place too, which the folder hears of as well.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_MOVED_TO | kFileEvents;

}  // namespace

ScriptWatcher::ScriptWatcher(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleTime);
    connect(&settle_, &QTimer::timeout, this, &ScriptWatcher::settled);
}

ScriptWatcher::~ScriptWatcher() {
    if (inotify_ >= 0) ::close(inotify_);
}

void ScriptWatcher::watch(const std::string& fileName) {
    const std::filesystem::path path = std::filesystem::absolute(fileName);
    if (path.string() == fileName_) return;
    stop();
    if (inotify_ < 0) {
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ < 0) throw std::system_error(errno, std::generic_category(), "inotify");
        notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &ScriptWatcher::readEvents);
    }
    const std::string folder = path.parent_path().string();
    folderWatch_ = ::inotify_add_watch(inotify_, folder.c_str(), kFolderEvents | IN_ONLYDIR);
    if (folderWatch_ < 0) throw std::system_error(errno, std::generic_category(), folder);
    fileName_ = path.string();
    baseName_ = path.filename().string();
    watchFile();
}

void ScriptWatcher::stop() {
    settle_.stop();
    if (folderWatch_ >= 0) ::inotify_rm_watch(inotify_, folderWatch_);
    if (fileWatch_ >= 0) ::inotify_rm_watch(inotify_, fileWatch_);
    folderWatch_ = fileWatch_ = -1;
    fileName_.clear();
    baseName_.clear();
}

// The file itself is watched as well as its name, so that a script that is a symbolic link
// is seen to change where the link points. A missing file is not watched until it is made.
void ScriptWatcher::watchFile() {
    const int watch = ::inotify_add_watch(inotify_, fileName_.c_str(), kFileEvents);
    // A new file under the name: the watch of the one it replaced is of no more use.
    if (fileWatch_ >= 0 && watch != fileWatch_) ::inotify_rm_watch(inotify_, fileWatch_);
    fileWatch_ = watch;
}

void ScriptWatcher::readEvents() {
    alignas(inotify_event) char buffer[16 * 1024];
    bool changed = false;
    for (;;) {
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got <= 0) break;  // EAGAIN: all read
        for (const char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->wd == fileWatch_) {
                if (event->mask & IN_IGNORED) fileWatch_ = -1;  // the file is gone
                changed |= (event->mask & kFileEvents) != 0;
            } else if (event->wd == folderWatch_) {
                if (event->mask & IN_IGNORED) folderWatch_ = -1;
                changed |=
                    (event->mask & kFolderEvents) && event->len > 0 && baseName_ == event->name;
            }
        }
    }
    if (changed) settle_.start();
}

void ScriptWatcher::settled() {
    if (fileName_.empty()) return;
    watchFile();
    struct stat st {};
    if (::stat(fileName_.c_str(), &st) != 0) return;  // deleted: wait until it is made anew
    emit scriptChanged();
}

}  // namespace zelva
