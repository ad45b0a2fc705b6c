/*
 * Derives the search folders from the running executable's path and two build-time macros, leaving
 * out whatever does not give an absolute path.
 */
#include "cli/module_folders.h"

#include <limits.h>
#include <unistd.h>

namespace zelva {

namespace {

// The folder that holds this program's file, or "" when the system does not say.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink() cuts silently and adds no terminator, so a full buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path || path[0] != '/') return {};
    const std::string file(path, static_cast<std::size_t>(length));
    const auto slash = file.find_last_of('/');
    // For "/zelva" the slash is at 0, and substr() would give "", which means failure.
    return slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace

std::vector<std::string> pictureModuleFolders() {
    std::vector<std::string> folders;
    if (const std::string here = programFolder(); !here.empty()) {
        folders.push_back(here);
        folders.push_back(here + "/" + ZELVA_PICTURE_MODULE_RELATIVE_DIR);
    }
    const std::string installed = ZELVA_PICTURE_MODULE_DIR;
    if (installed.starts_with('/')) folders.push_back(installed);
    return folders;
}

}  // namespace zelva
