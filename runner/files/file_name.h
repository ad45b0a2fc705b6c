// File names taken apart the way the system resolves them: the folder that holds the last part
// and the last part itself. Pure string work; nothing is looked up, except the current folder
// by absoluteName().
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zelva {

// "a/b/c.txt" -> "a/b", "c.txt" -> ".", "/c.txt" -> "/".
inline std::string folderOf(const std::string& name) {
    const auto slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

// "a/b/c.txt" -> "c.txt".
inline std::string lastPartOf(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// `name` from the root: taken from the current folder when relative. Without a current folder
// (it was deleted) the name stays as it is, so that opening it fails as it would there.
inline std::string absoluteName(const std::string& name) {
    std::error_code noFolder;
    const std::filesystem::path absolute = std::filesystem::absolute(name, noFolder);
    return noFolder ? name : absolute.string();
}

}  // namespace zelva
