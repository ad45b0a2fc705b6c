// Explainer: runs a script one command at a time and says, for each, where its trigger stands in
// the script as written, which bytes it consumed, what it read and did, and what in it is
// probably not what the writer meant (warnings). It cleans the script as it reads it
// (CleaningTap), reads the kept bytes with the run's own CommandReader, runs each command on a
// turtle of its own, drawing the same calls on the surface it is given, and finds the places
// with a PlaceSweep over the script. It streams: whatever the script's size, it keeps a few
// hundred bytes. The source's and the working copy's IoErrors (and RunCancelled from a progress)
// pass through; nothing else throws but std::bad_alloc.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runner/diagnostics/warning_finder.h"
#include "runner/diagnostics/warnings.h"
#include "runner/language/command_rules.h"
#include "runner/language/turtle.h"
#include "runner/places/place_sweep.h"

namespace zelva {

class ByteSource;
class CharWriter;
class DrawingSurface;

struct ExplainedCommand {
    // The most bytes of the script kept in `bytes`.
    static constexpr std::size_t kMaxBytes = 64;

    std::uint64_t index = 0;  // 1 for the first command run, 2 for the next, ...
    Command command = Command::None;
    ScriptPlace trigger;
    // The script's bytes from the trigger to the last byte the command read, as written
    // (dropped ones included), cut after kMaxBytes; `length` counts them all.
    std::string bytes;
    bool bytesCut = false;
    std::uint64_t length = 0;
    // The numbers read, in order; none for "ho" (a right turn that ends at the "o").
    int numberCount = 0;
    std::array<std::int32_t, kMostNumbers> numbers{};
    TurtleState after;  // the turtle once the command ran
    // The pen colour the run set last (0x00BBGGRR), this command included; none before the
    // first colour command, as the surface keeps the colour it had.
    std::optional<std::uint32_t> color;
    std::optional<DrawnLine> line;  // the line this command drew
    // About this command and the script before it since the command before, in the order of
    // their places.
    std::vector<Warning> warnings;
};

class Explainer {
public:
    // Explains `script`, read from where it stands now (normally its start), with a fresh
    // turtle. When `workingCopy` is given, the kept bytes go to it as the script is read: the
    // explaining is then the run's cleaning pass, and once next() has given false the working
    // copy holds them all. Both must outlive the explainer. Columns are counted in `unit`.
    explicit Explainer(ByteSource& script, CharWriter* workingCopy = nullptr,
                       ColumnUnit unit = ColumnUnit::Display);
    // Explains a run's working copy as the run interprets it, running each command on the run's
    // `turtle`: the places come from reading `script` once more alongside, from its start, as
    // far as they need, and the notes (script_notes.h) from the run's cleaning pass, one each
    // call of `notes` (false after the last). All must outlive the explainer.
    Explainer(ByteSource& workingCopy, Turtle& turtle, ByteSource& script,
              std::function<bool(ScriptNote&)> notes, ColumnUnit unit = ColumnUnit::Display);
    ~Explainer();
    Explainer(const Explainer&) = delete;
    Explainer& operator=(const Explainer&) = delete;

    // Runs the next command, drawing on `surface` as the interpreter would, and describes it
    // in `out` (whose storage is reused: pass the same record each time). False, with `out`
    // untouched, when the script has no command left.
    bool next(ExplainedCommand& out, DrawingSurface& surface);

    // The same, but runs the commands that have no warning without describing them, and
    // stops after the next one that has: for a front end that wants only the warnings.
    bool nextWithWarnings(ExplainedCommand& out, DrawingSurface& surface);

    // After next() gave false: the warnings about the whole run (nothing drawn, lines outside
    // the picture), after those of the script past its last command. Before that, reads the
    // rest of the script first.
    std::vector<Warning> finish(DrawingSurface& surface);
    // The same, each warning to `warned` as soon as it is placed: however many slips the
    // script ends with, they are never all held at once.
    void finish(DrawingSurface& surface, const std::function<void(const Warning&)>& warned);

    // From now on, the warnings about a long run of bytes between two commands go to `warned`
    // as soon as they are found and placed, not with the command after them, so that they are
    // never all held at once; they come in the same order. For a front end that wants only the
    // warnings (nextWithWarnings()), all of them; for a listing, which shows a command's slips
    // with it, only once more than `after` of them wait between two commands.
    void handOverEarly(std::function<void(const Warning&)> warned, std::size_t after = 0);
    // What a listing lets wait for the command after them.
    static constexpr std::size_t kMostWaitingNotes = 1024;

    const TurtleState& turtle() const;

private:
    // What both ways of explaining share, and each way: the script as written, read through
    // the cleaning; a run's working copy, with the script read again for the places.
    class Impl;
    class ScriptAsWritten;
    class RunWorkingCopy;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zelva
