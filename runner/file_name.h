// File names taken apart the way the system resolves them: the folder that holds the last part
// and the last part itself. Pure string work; nothing is looked up.
#pragma once

#include <string>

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

}  // namespace zelva
