// ScriptExplanation: zelva-render's cleaning pass when it explains the script: the Explainer
// reads the script through a CleaningTap, so that the one read of the script (which may be a
// pipe) both fills the working copy and gives every command with its place as written. The
// drawing calls of that pass go nowhere: the picture comes from the interpreter's pass after.
// Warnings go to `warnings` (when not null) as "FILE:LINE:COL: warning: TEXT", the first
// kMostWarningsShown of them, then one line with how many more there were; the listing goes to
// `listing` (when not null). Write failures are noted, not thrown (see listingWritten()).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace zelva {

class ByteSource;
class CharWriter;
class ProgressBar;
struct Warning;

class ScriptExplanation {
public:
    enum class Listing { Text, Json };
    static constexpr std::uint64_t kMostWarningsShown = 100;

    // `fileName` names the script in warnings. `progress`, when not null, is cleared from the
    // terminal before a warning is written.
    ScriptExplanation(std::string fileName, std::FILE* warnings, std::FILE* listing, Listing format,
                      ProgressBar* progress);

    // The cleaning pass (see Runner's CleaningPass).
    void operator()(ByteSource& script, CharWriter& workingCopy);

    std::uint64_t warningCount() const { return warningCount_; }
    // False when the listing could not be written whole.
    bool listingWritten();

private:
    void warn(const Warning& warning);
    void writeListing(bool force);

    std::string fileName_;
    std::FILE* warnings_;
    std::FILE* listing_;
    Listing format_;
    ProgressBar* progress_;
    std::uint64_t warningCount_ = 0;
    std::string buffer_;
    bool listingFailed_ = false;
};

}  // namespace zelva
