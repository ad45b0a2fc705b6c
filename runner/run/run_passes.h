// RunPasses: the two passes of a run, for a front end that wants more of them than the picture:
// its warnings, say, or the listing of its commands. The run's sequence stays the Runner's; the
// passes only do their work differently. The plain passes are cleanScript() and interpret().
// Any exception a pass throws ends the run there, as a failure of the pass itself would.
#pragma once

namespace zelva {

class ByteSource;
class CharReader;
class CharWriter;
class DrawingSurface;
class Turtle;

class RunPasses {
public:
    RunPasses() = default;
    virtual ~RunPasses() = default;
    RunPasses(const RunPasses&) = delete;
    RunPasses& operator=(const RunPasses&) = delete;

    // The script is open, not read yet: for passes that read it again once the run is over.
    // Not called for a script the caller opened (standard input).
    virtual void scriptOpened(const CharReader& script);
    // Reads the script to its end and puts all its kept bytes into the working copy.
    virtual void clean(ByteSource& script, CharWriter& workingCopy);
    // The working copy is complete and open for reading, not read yet.
    virtual void workingCopyOpened(const CharReader& workingCopy);
    // Interprets the working copy.
    virtual void interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface);
};

}  // namespace zelva
