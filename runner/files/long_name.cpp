#include "runner/files/long_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace zelva {

namespace {

constexpr int kFolderOnTheWay = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Opens `rest` relative to `from` (a folder, or AT_FDCWD), a piece shorter than PATH_MAX at a
// time, each piece ending at a slash.
UniqueFd openPieceByPiece(int from, std::string rest, int flags) {
    UniqueFd folder;
    while (rest.size() >= PATH_MAX) {
        const std::size_t cut = rest.rfind('/', PATH_MAX - 1);
        // A single part longer than a whole name: no system takes it.
        if (cut == std::string::npos || cut == 0) {
            errno = ENAMETOOLONG;
            return {};
        }
        UniqueFd next(::openat(from, rest.substr(0, cut).c_str(), kFolderOnTheWay));
        if (!next.valid()) return {};
        folder = std::move(next);
        from = folder.get();
        rest.erase(0, rest.find_first_not_of('/', cut));
    }
    return UniqueFd(::openat(from, rest.c_str(), flags));
}

}  // namespace

UniqueFd openLongName(const std::string& name, int flags) {
    UniqueFd file(::open(name.c_str(), flags));
    if (file.valid() || errno != ENAMETOOLONG) return file;
    if (name.front() != '/') return openPieceByPiece(AT_FDCWD, name, flags);
    const UniqueFd root(::open("/", kFolderOnTheWay));
    if (!root.valid()) return {};
    return openPieceByPiece(root.get(), name.substr(name.find_first_not_of('/')), flags);
}

bool enterLongFolder(const std::string& folder) {
    if (::chdir(folder.c_str()) == 0) return true;
    if (errno != ENAMETOOLONG) return false;
    const UniqueFd entered = openLongName(folder, kFolderOnTheWay);
    return entered.valid() && ::fchdir(entered.get()) == 0;
}

}  // namespace zelva
