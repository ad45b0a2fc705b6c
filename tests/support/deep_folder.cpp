/*
 * Builds a chain of nested folders, holding an open descriptor for each level. The constructor
 * descends from the parent until the joined name exceeds PATH_MAX. File work then goes through the
 * last descriptor with short relative names, and the destructor clears the chain from the bottom
 * up.
 */
#include "tests/support/deep_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

namespace zelva::test {

namespace {

const std::string kLevelName(200, 'd');

UniqueFd openFolder(int from, const std::string& name) {
    UniqueFd folder(::openat(from, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) throw std::runtime_error("cannot open the folder " + name);
    return folder;
}

// Removes the files in the open folder `folder` (the deep folder holds no folders of its own).
void removeFilesIn(int folder) {
    // closedir() closes the descriptor it was given, so a duplicate keeps the caller's one open
    // for the later removals.
    DIR* listing = ::fdopendir(::dup(folder));
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(listing);
}

}  // namespace

DeepFolder::DeepFolder(const std::string& parent) : path_(parent) {
    UniqueFd above = openFolder(AT_FDCWD, parent);
    // Each level adds 201 characters: with a PATH_MAX of 4096 and a 10-character parent, 21 levels
    // give 4231.
    while (path_.size() <= PATH_MAX) {
        const int from = levels_.empty() ? above.get() : levels_.back().get();
        if (::mkdirat(from, kLevelName.c_str(), 0755) != 0)
            throw std::runtime_error("cannot make a level of the deep folder");
        levels_.push_back(openFolder(from, kLevelName));
        path_ += "/" + kLevelName;
    }
    // With the parent in front, levels_[i - 1] is the folder that holds levels_[i], as the
    // destructor's loop expects.
    levels_.insert(levels_.begin(), std::move(above));
}

DeepFolder::~DeepFolder() {
    removeFilesIn(levels_.back().get());
    // Deepest first, since AT_REMOVEDIR takes only empty folders; stopping before index 0 leaves
    // the parent in place.
    for (std::size_t i = levels_.size() - 1; i > 0; --i) {
        ::unlinkat(levels_[i - 1].get(), kLevelName.c_str(), AT_REMOVEDIR);
    }
}

std::string DeepFolder::write(const std::string& name, const std::string& bytes) const {
    const UniqueFd file(::openat(levels_.back().get(), name.c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    // A short write counts as a failure too.
    if (!file.valid() ||
        ::write(file.get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot write " + name + " in the deep folder");
    }
    return path_ + "/" + name;
}

bool DeepFolder::exists(const std::string& name) const {
    struct stat st {};
    return ::fstatat(levels_.back().get(), name.c_str(), &st, 0) == 0;
}

void DeepFolder::enter() const {
    if (::fchdir(levels_.back().get()) != 0)
        throw std::runtime_error("cannot enter the deep folder");
}

}  // namespace zelva::test
