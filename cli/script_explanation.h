// ScriptExplanation: zelva-render's cleaning pass when it explains the script: the Explainer
// cleans the script as it reads it, so that the one read of the script (which may be a pipe)
// both fills the working copy and gives every command with its place as written. The drawing
// calls of that pass go nowhere: the picture comes from the interpreter's pass after.
// Warnings go to a WarningPrinter as they are found; the listing, when asked for, to `listing`.
// A listing that cannot be written ends the run with ListingNotWritten, at the first write that
// fails: its reader is gone (a pipe into "head"), or its disk is full.
#pragma once

#include <cstdio>
#include <exception>

#include "cli/explained_listing.h"
#include "runner/run_passes.h"

namespace zelva {

class WarningPrinter;

class ScriptExplanation : public RunPasses {
public:
    enum class Listing { None, Text, Json };

    ScriptExplanation(WarningPrinter& warnings, std::FILE* listing, Listing format);

    void clean(ByteSource& script, CharWriter& workingCopy) override;

private:
    void writeListing(bool force);

    WarningPrinter& warnings_;
    std::FILE* listing_;
    Listing format_;
    ListingBuffer lines_;
};

class ListingNotWritten : public std::exception {
public:
    const char* what() const noexcept override { return "cannot write the listing"; }
};

}  // namespace zelva
