/*
 * Makes the input files of the benchmarks on demand, in a temporary folder of the process's own. A
 * text file is generated at the first request for its kind and size, and later requests get the
 * same path back. The folder is created by the first call that needs a path and removed with its
 * contents at normal program exit, so no path may be used after that.
 */
#include "bench/micro/scratch_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "bench/text_workloads.h"

namespace zelva::bench {

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelva-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern must be a writable string, and it
        // holds the real path only after the call.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string textFile(const char* kind, bool (*write)(std::FILE*, std::uint64_t, std::uint64_t),
                     std::uint64_t size) {
    static std::map<std::string, std::string> made;
    // The size is part of the key: 16 << 20 bytes of noise become "noise-16777216.txt", and
    // another size gets a file of its own.
    const std::string name = std::string(kind) + "-" + std::to_string(size) + ".txt";
    auto [it, isNew] = made.emplace(name, scratchPath(name));
    if (isNew) {
        std::FILE* out = std::fopen(it->second.c_str(), "wb");
        // A file that did not open is neither written nor closed, as both calls need a valid
        // stream.
        const bool written = out && write(out, size, 42);
        if (!out || std::fclose(out) != 0 || !written)
            throw std::runtime_error("cannot write " + it->second);
    }
    return it->second;
}

}  // namespace

std::string scratchPath(const std::string& name) {
    static ScratchFolder folder;
    return (folder.path() / name).string();
}

std::string noiseFile(std::uint64_t size) { return textFile("noise", writeNoise, size); }
std::string denseFile(std::uint64_t size) { return textFile("dense", writeDense, size); }
std::string turnsFile(std::uint64_t size) { return textFile("turns", writeTurns, size); }

}  // namespace zelva::bench
