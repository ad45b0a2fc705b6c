// ScratchDir: a fresh folder for one test, removed with everything in it when the test ends.
// With Cwd::Enter the test runs inside it (the working copy is written to the current folder)
// and the previous current folder comes back afterwards. The folder is world-traversable, so
// that a test can also look at it as an unprivileged user. It is made in the system's folder
// for temporary files, or in `parent` when one is given.
#pragma once

#include <string>

namespace zelva::test {

class ScratchDir {
public:
    enum class Cwd { Keep, Enter };
    explicit ScratchDir(Cwd cwd = Cwd::Enter, const std::string& parent = "");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string path(const std::string& name) const { return path_ + "/" + name; }

    // Writes `bytes` to the file `name` inside the folder and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Writes `bytes` to a new file beside `name` and renames it over `name`, as editors that
    // save by renaming do. Throws std::runtime_error when the rename fails.
    void renameOver(const std::string& name, const std::string& bytes) const;
    // The bytes of the file `name` (a relative name is taken inside the folder).
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names in the folder (or in its subfolder `folder`), sorted, hidden ones included.
    std::string listing(const std::string& folder = "") const;

private:
    std::string path_;
    std::string previousCwd_;
};

// Makes `folder` the current folder for as long as the object lives, then returns to the one
// before. Throws std::runtime_error when the folder cannot be entered.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};

// The bytes of a file, or throws std::runtime_error.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace zelva::test
