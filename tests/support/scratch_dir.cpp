/*
 * Builds a uniquely named folder for a test, steps into it when asked, and removes it again in the
 * destructor. Names are joined to `path_` to form paths, and the reading and writing members go
 * through the free readFile() and writeFile(), which report failure by throwing. The current
 * folder belongs to the whole process, so objects that change it have to be destroyed in the
 * reverse order of their making.
 */
#include "tests/support/scratch_dir.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zelva::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(Cwd cwd, const std::string& parent) {
    std::string pattern =
        ((parent.empty() ? fs::temp_directory_path() : fs::path(parent)) / "zelva-test-XXXXXX")
            .string();
    // mkdtemp() fills in the X's inside `pattern` itself and creates the folder with mode 0700,
    // which is why the mode is widened below.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    ::chmod(path_.c_str(), 0755);
    if (cwd == Cwd::Enter) {
        previousCwd_ = fs::current_path().string();
        fs::current_path(path_);
    }
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The folder is left before it is removed; `previousCwd_` is empty after Cwd::Keep. The
    // error_code overloads keep these calls from throwing out of a destructor.
    if (!previousCwd_.empty()) fs::current_path(previousCwd_, ignored);
    // A test may have taken rights away; give them back so everything can go.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // is_directory() and chmod() follow links, so without the link test a folder outside the
        // scratch folder could have its mode changed. The mode is set before the iterator steps
        // into the folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            ::chmod(it->path().c_str(), 0755);
    }
    ::chmod(path_.c_str(), 0755);
    fs::remove_all(path_, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const {
    const std::string full = path(name);
    writeFile(full, bytes);
    return full;
}

void ScratchDir::renameOver(const std::string& name, const std::string& bytes) const {
    const std::string temporary = write(name + ".new", bytes);
    if (::rename(temporary.c_str(), path(name).c_str()) != 0)
        throw std::runtime_error("cannot rename " + temporary + " over " + name);
}

std::string ScratchDir::read(const std::string& name) const {
    return readFile(name.starts_with('/') ? name : path(name));
}

bool ScratchDir::exists(const std::string& name) const {
    // lstat() does not follow links, so a dangling link counts as existing.
    struct stat st {};
    return ::lstat(path(name).c_str(), &st) == 0;
}

std::string ScratchDir::listing(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? path_ : path(folder))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

CurrentFolder::CurrentFolder(const std::string& folder) : previous_(fs::current_path().string()) {
    if (::chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter " + folder);
}

CurrentFolder::~CurrentFolder() { static_cast<void>(::chdir(previous_.c_str())); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace zelva::test
