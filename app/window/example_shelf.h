// ExampleShelf: the example scripts that come with zelva, and the learner's own copies of them.
// The shipped folder is only read (installed, it lies under /usr/share, which a user cannot
// write); a chosen example runs from a copy in the user's own folder, because a run writes its
// working copy beside the script and because a learner edits the example there. A copy the
// learner has changed is never replaced: it is brought up to date with the shipped file only
// while it is still, byte for byte, what was last copied (kept in ".shipped/" beside it), so an
// example that a newer package improves still reaches a copy nobody touched.
// Listing never throws; ownCopy() throws IoError when a file cannot be read or written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelva {

class ExampleShelf {
public:
    ExampleShelf(std::filesystem::path shipped, std::filesystem::path own);

    // The program's own shelf: the shipped examples at ../share/zelva/examples from the
    // program's folder (in the build tree a link to the sources' examples/ stands there), the
    // copies in the user's data folder (QStandardPaths::AppDataLocation) under "examples".
    // Needs the QCoreApplication.
    static ExampleShelf forThisProgram();

    // The shipped examples' file names (*.txt), sorted; none when the folder is missing.
    std::vector<std::string> names() const;

    // The learner's copy of the shipped example `name`, made (with its folder) or brought up to
    // date as said above; its full name.
    std::filesystem::path ownCopy(const std::string& name) const;

    const std::filesystem::path& shippedFolder() const { return shipped_; }
    const std::filesystem::path& ownFolder() const { return own_; }

private:
    std::filesystem::path shipped_;
    std::filesystem::path own_;
};

}  // namespace zelva
