// DeepFolder: a folder nested inside `parent` so deeply that its full name is longer than the
// system takes in one call (PATH_MAX), as a build tree or a generated folder can be. Made and
// removed a level at a time, relative to the level above, since no single name reaches it.
#pragma once

#include <string>
#include <vector>

#include "runner/files/unique_fd.h"

namespace zelva::test {

class DeepFolder {
public:
    explicit DeepFolder(const std::string& parent);
    ~DeepFolder();
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // The folder's full name, longer than PATH_MAX.
    const std::string& path() const { return path_; }
    // Writes `bytes` to the file `name` in the folder; returns its full name.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Whether the folder holds a file `name`.
    bool exists(const std::string& name) const;
    // Makes the folder the current one (no chdir() takes its name).
    void enter() const;

private:
    std::vector<UniqueFd> levels_;  // from the first level below `parent` to the folder
    std::string path_;
};

}  // namespace zelva::test
