// How zelva-render explains a script: ExplanationOutput takes each command explained and each
// warning, prints the warnings (WarningPrinter) and writes the listing, when there is one.
// ScriptExplanation is the cleaning pass of a run whose script can be read only once (standard
// input): the Explainer cleans the script as it reads it, so that the one read both fills the
// working copy and gives every command with its place as written; its drawing calls go
// nowhere, as the picture comes from the interpreter's pass after. (A script file is explained
// by the run itself: ExplainingRun.)
// A listing that cannot be written ends the run with OutputNotWritten ("cannot write the
// listing"), at the first write that fails: its reader is gone (a pipe into "head"), or its disk
// is full.
#pragma once

#include <cstdio>

#include "cli/explained_listing.h"
#include "runner/files/output_stream.h"
#include "runner/places/place_sweep.h"
#include "runner/run/run_passes.h"

namespace zelva {

class WarningPrinter;

class ExplanationOutput {
public:
    enum class Listing { None, Text, Json };

    ExplanationOutput(WarningPrinter& warnings, std::FILE* listing, Listing format);

    void command(const ExplainedCommand& command);
    // A warning about the whole run, or the script after its last command (without a listing,
    // any warning not in a command's record).
    void runWarning(const Warning& warning);
    // Writes out the rest of the listing.
    void finish();

    bool lists() const { return format_ != Listing::None; }

private:
    void writeListing(bool force);

    WarningPrinter& warnings_;
    OutputStream listing_;
    Listing format_;
    ListingBuffer lines_;
};

class ScriptExplanation : public RunPasses {
public:
    // Columns are counted in `unit`.
    explicit ScriptExplanation(ExplanationOutput& output, ColumnUnit unit = ColumnUnit::Display)
        : output_(output), unit_(unit) {}

    void clean(ByteSource& script, CharWriter& workingCopy) override;

private:
    ExplanationOutput& output_;
    ColumnUnit unit_;
};

}  // namespace zelva
