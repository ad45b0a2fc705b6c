/*
 * Decides whether a picture may be written at a name, comparing device and inode numbers rather
 * than paths alone. refuseProtectedTarget() tests the name against the script, then the working
 * copy, then by the kind of entry found there. The first objection throws through refuse(); a
 * plain return means there was none.
 */
#include "canvas/picture_target.h"

#include <sys/stat.h>

#include "runner/files/file_name.h"
#include "runner/files/working_copy.h"

namespace zelva {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the two names are one entry of one folder, whatever the spelling of the folder.
bool sameEntry(const std::string& a, const std::string& b) {
    // Comparing the folders works even when neither file exists yet. If a folder cannot be
    // examined, the names count as different.
    struct stat folderA {};
    struct stat folderB {};
    return lastPartOf(a) == lastPartOf(b) && ::stat(folderOf(a).c_str(), &folderA) == 0 &&
           ::stat(folderOf(b).c_str(), &folderB) == 0 && sameFile(folderA, folderB);
}

[[noreturn]] void refuse(const std::string& name, const std::string& why) {
    throw PictureRefused(pictureFailure(name, why));
}

}  // namespace

std::string pictureFailure(const std::string& name, const std::string& why) {
    return "cannot write the picture to " + name + ": " + why;
}

void refuseProtectedTarget(const std::string& name, const std::string& scriptName) {
    struct stat entry {};
    const bool exists = ::lstat(name.c_str(), &entry) == 0;
    struct stat script {};
    struct stat workingCopy {};
    // The script is looked up through links, so a script chosen by a link protects both the link's
    // own entry and the file it leads to.
    if (!scriptName.empty() &&
        (sameEntry(name, scriptName) ||
         (exists && ::stat(scriptName.c_str(), &script) == 0 && sameFile(entry, script)))) {
        refuse(name, "it is the script");
    }
    if (sameEntry(name, kWorkingCopyName) ||
        (exists && ::lstat(kWorkingCopyName, &workingCopy) == 0 && sameFile(entry, workingCopy))) {
        refuse(name, "it is the working copy");
    }
    // Without a successful lstat() there is no mode to judge.
    if (!exists) return;
    if (S_ISDIR(entry.st_mode)) refuse(name, "it is a folder");
    if (S_ISSOCK(entry.st_mode)) refuse(name, "it is a socket");
    if (S_ISBLK(entry.st_mode)) refuse(name, "it is a block device");
}

}  // namespace zelva
