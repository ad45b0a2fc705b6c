/*
 * Walks a folder recursively and turns each entry into a line with its relative path, octal mode
 * and kind, plus the content for a regular file. Directory iteration has no set order, so the
 * lines are sorted before they are joined.
 */
#include "tests/support/folder_contents.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zelva::test {

namespace fs = std::filesystem;

namespace {

// Small files in full, large ones by size and hash, so that a difference stays readable.
constexpr std::size_t kShownBytes = 64;

std::string describeBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "unreadable";
    std::ostringstream bytes;
    // An empty file sets failbit on this stream, but str() still gives an empty string, shown as
    // two quotes.
    bytes << in.rdbuf();
    const std::string all = bytes.str();
    if (all.size() <= kShownBytes) return '"' + all + '"';
    char hash[32];
    // std::hash need only give equal values within one run of a program, so compare these
    // descriptions but do not store them.
    std::snprintf(hash, sizeof hash, "%zx", std::hash<std::string>{}(all));
    return std::to_string(all.size()) + " bytes, hash " + hash;
}

std::string describe(const fs::path& entry, const std::string& name) {
    struct stat st {};
    // lstat describes a link itself, so a dangling link is not taken for a missing entry.
    if (::lstat(entry.c_str(), &st) != 0) return name + " gone while listed";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    const std::string head = name + " " + mode + " ";
    if (S_ISREG(st.st_mode)) return head + "file " + describeBytes(entry);
    if (S_ISDIR(st.st_mode)) return head + "folder";
    if (S_ISFIFO(st.st_mode)) return head + "fifo";
    if (S_ISSOCK(st.st_mode)) return head + "socket";
    if (S_ISLNK(st.st_mode)) return head + "link to " + fs::read_symlink(entry).string();
    return head + "other";
}

}  // namespace

std::string folderContents(const std::string& folder) {
    std::vector<std::string> lines;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        lines.push_back(describe(it->path(), fs::relative(it->path(), folder).string()));
    }
    // An error turns the iterator into the end one, so a listing cut short shows only here.
    if (error) throw std::runtime_error("cannot list " + folder + ": " + error.message());
    std::sort(lines.begin(), lines.end());
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

}  // namespace zelva::test
