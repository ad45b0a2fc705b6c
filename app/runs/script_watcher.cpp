#include "app/runs/script_watcher.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include <QSocketNotifier>

namespace zelva {

namespace {

// What a save does to the file itself. IN_ATTRIB also catches `touch`.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB;
// A folder that goes away, deleted or renamed; a renamed one takes its watch along.
constexpr std::uint32_t kGoneEvents = IN_DELETE_SELF | IN_MOVE_SELF;
// A name that turns up in a folder: a new file or folder, or one renamed to it.
constexpr std::uint32_t kArrivalEvents = IN_CREATE | IN_MOVED_TO;
// What a save does to the file's name in its folder: a new file under it, or one renamed over
// it, and writes in place too, which the folder hears of as well.
constexpr std::uint32_t kFolderEvents = kArrivalEvents | kFileEvents | kGoneEvents;
// The script's folder, or the first missing folder of its path, by its name in the folder
// above: coming, going, or that folder itself going. A folder deleted while it is some
// process's current folder (ours, after a run) hears IN_DELETE_SELF only once that process has
// left it; the folder above hears of it at once.
constexpr std::uint32_t kAncestorEvents = kArrivalEvents | IN_DELETE | IN_MOVED_FROM | kGoneEvents;

// Another watch of the same inode keeps its events: inotify has one watch per inode, and a
// plain add would replace the mask a folder watch needs (a script that links to its folder).
constexpr std::uint32_t kAddToMask = IN_MASK_ADD;

int addInotifyWatch(int inotify, const char* path, std::uint32_t mask) {
    return ::inotify_add_watch(inotify, path, mask);
}

}  // namespace

ScriptWatcher::ScriptWatcher(QObject* parent) : QObject(parent), addWatch_(addInotifyWatch) {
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
    folder_ = path.parent_path().string();
    baseName_ = path.filename().string();
    try {
        watchFolder();
    } catch (const std::system_error&) {
        stop();
        throw;
    }
    fileName_ = path.string();
    watchFile();
}

void ScriptWatcher::stop() {
    settle_.stop();
    release(fileWatch_);
    release(folderWatch_);
    release(ancestorWatch_);
    fileName_.clear();
    folder_.clear();
    baseName_.clear();
    awaitedName_.clear();
}

void ScriptWatcher::release(int& watch) {
    if (watch < 0) return;
    const int users = (watch == fileWatch_) + (watch == folderWatch_) + (watch == ancestorWatch_);
    if (users == 1) ::inotify_rm_watch(inotify_, watch);
    watch = -1;
}

// Watches the script's folder when it is there, and returns true; otherwise waits for the
// missing part of its path in the nearest folder above that exists. Either way the folder
// above the one watched is told of the name below it. Throws std::system_error when inotify
// refuses for another reason than a missing folder.
bool ScriptWatcher::watchFolder() {
    std::filesystem::path missing;
    for (std::filesystem::path at = folder_;;) {
        const bool isFolder = missing.empty();
        const int watch =
            addWatch_(inotify_, at.c_str(),
                      (isFolder ? kFolderEvents : kAncestorEvents) | IN_ONLYDIR | kAddToMask);
        if (watch >= 0) {
            if (!isFolder) {
                watchAncestor(watch, missing.filename().string());
                return false;
            }
            folderWatch_ = watch;
            // Without it the folder's deletion is still heard of, only later; the folder
            // above may also not be readable.
            const int above = at == at.parent_path()
                                  ? -1
                                  : addWatch_(inotify_, at.parent_path().c_str(),
                                              kAncestorEvents | IN_ONLYDIR | kAddToMask);
            watchAncestor(above, at.filename().string());
            return true;
        }
        const int err = errno;
        // The root is always there: what is missing below it ends the walk up.
        if ((err != ENOENT && err != ENOTDIR) || at == at.parent_path())
            throw std::system_error(err, std::generic_category(), at.string());
        missing = at;
        at = at.parent_path();
    }
}

void ScriptWatcher::watchAncestor(int watch, const std::string& name) {
    if (watch != ancestorWatch_) release(ancestorWatch_);
    ancestorWatch_ = watch;
    awaitedName_ = watch >= 0 ? name : std::string();
}

// The folder was deleted or renamed away: its watch no longer stands for the path, nor does
// that of the file in it.
void ScriptWatcher::loseFolder() {
    release(fileWatch_);
    release(folderWatch_);
}

// The file itself is watched as well as its name, so that a script that is a symbolic link
// is seen to change where the link points. A missing file is not watched until it is made.
void ScriptWatcher::watchFile() {
    const int watch = addWatch_(inotify_, fileName_.c_str(), kFileEvents | kAddToMask);
    // A new file under the name: the watch of the one it replaced is of no more use.
    if (watch != fileWatch_) release(fileWatch_);
    fileWatch_ = watch;
}

void ScriptWatcher::readEvents() {
    alignas(inotify_event) char buffer[16 * 1024];
    bool changed = false;
    bool folderGone = false;
    bool pathChanged = false;
    for (;;) {
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got <= 0) break;  // EAGAIN: all read
        for (const char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            const std::uint32_t mask = event->mask;
            // A watch hears of the watched inode itself with no name, of a folder's entries
            // with theirs; a watch that serves two of the roles below hears both.
            const bool aboutItself = event->len == 0;
            const bool gone = (mask & (kGoneEvents | IN_IGNORED)) != 0;
            if (event->wd == fileWatch_ && aboutItself) {
                if (mask & IN_IGNORED) fileWatch_ = -1;  // the file is gone
                changed |= (mask & kFileEvents) != 0;
            }
            if (event->wd == folderWatch_) {
                if (aboutItself) {
                    folderGone |= gone;
                } else {
                    changed |= (mask & kFolderEvents) && baseName_ == event->name;
                }
            }
            if (event->wd == ancestorWatch_) {
                // Only the name's coming and going: the watch may serve the file too (a script
                // that links to the folder above), whose events name the folder's entries.
                pathChanged |= aboutItself
                                   ? gone
                                   : (mask & (kArrivalEvents | IN_DELETE | IN_MOVED_FROM)) &&
                                         awaitedName_ == event->name;
            }
        }
    }
    if ((folderGone || pathChanged) && !fileName_.empty()) {
        loseFolder();
        try {
            // Back with the script in it (a build that made its folder anew) is a change;
            // settled() looks whether the script is there.
            changed |= watchFolder();
        } catch (const std::system_error& error) {
            emit watchFailed(watchFailureText(error));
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

QString watchFailureText(const std::system_error& error) {
    if (error.code() == std::errc::no_space_on_device) {
        // What inotify_add_watch says when the user's watches are all taken.
        return ScriptWatcher::tr(
            "Cannot watch the script: inotify's watch limit is reached; raise "
            "fs.inotify.max_user_watches.");
    }
    return ScriptWatcher::tr("Cannot watch the script: %1")
        .arg(QString::fromLocal8Bit(error.what()));
}

}  // namespace zelva
