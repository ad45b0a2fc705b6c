// Explainer: runs a script one command at a time and says, for each, where its trigger stands in
// the script as the user wrote it, which bytes it consumed, what it read and did, and what in it
// is probably not what the writer meant (warnings). It reads the script itself, not the working
// copy, applies the cleaning rule on the way and runs the kept bytes by the same rules as the
// interpreter, moving its own turtle and drawing the same calls on the surface it is given.
// It streams: whatever the script's size, it keeps a few hundred bytes. The source's IoErrors
// (and RunCancelled from a progress) pass through; nothing else throws but std::bad_alloc.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runner/command_rules.h"
#include "runner/turtle.h"

namespace zelva {

class ByteSource;
class DrawingSurface;

// A byte's place in the script as written. A line ends at each LF (so CRLF is one end); a
// column counts the characters of UTF-8 text, and each byte that is not part of valid UTF-8 as
// one. Line and column count from 1, the offset from 0.
struct ScriptPlace {
    std::uint64_t offset = 0;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

enum class WarningKind : std::uint8_t {
    NoNumber,           // a number starts where no digit or "-" stands, so it is 0
    NumberCut,          // a number starts inside a run of digits, past the bytes skipped
    DroppedInNumber,    // a byte the cleaning drops stands between two bytes of one number
    TriggerSkipped,     // a trigger letter passed over as a skipped byte, before "(" or a number
    TriggerEndsNumber,  // a trigger letter is the byte that ends a number
    ColorWraps,         // a colour part outside 0..255 (its low 8 bits count)
    NumberWraps,        // a number outside the signed 32-bit range (it wraps)
    FirstByteTrigger,   // a trigger letter as the first byte of the working copy
    UpperCaseTrigger,   // an upper-case trigger letter followed by "(": dropped by the cleaning
    NothingDrawn,       // the whole run drew no line (from finish())
    LinesOutside,       // lines lie wholly outside the 792 x 766 picture (from finish())
};

struct Warning {
    WarningKind kind = WarningKind::NoNumber;
    // The trigger of the command concerned, or the byte itself for DroppedInNumber and the
    // trigger letters of TriggerSkipped, TriggerEndsNumber, FirstByteTrigger and
    // UpperCaseTrigger. NothingDrawn: the start of the script; LinesOutside: the first line's.
    ScriptPlace place;
    // Short English text that says what was read and what happened, without the place.
    std::string text;
    // What the text is made of, for a front end that words it in another language:
    // `trigger`: the letter of the command concerned, except for TriggerSkipped,
    // TriggerEndsNumber and FirstByteTrigger (the letter that does not run) and
    // UpperCaseTrigger (the upper-case letter); `byte`: for NoNumber the byte found where the
    // number should start (26: the end of the script), for DroppedInNumber the byte dropped,
    // for TriggerSkipped and TriggerEndsNumber the letter of the command that took it.
    std::uint8_t trigger = 0;
    std::uint8_t byte = 0;
    int part = 0;            // which number of the command, from 0 (colour: blue, green, red)
    std::int64_t value = 0;  // the number as it counts; LinesOutside: how many lines
    // NumberWraps, ColorWraps: the number as written (its first 32 bytes, then "..." when there
    // were more).
    std::string written;
};

// A line drawn, in the client pixels the surface was given (y down).
struct DrawnLine {
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
};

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
    std::vector<Warning> warnings;  // about this command, in the order of their places
};

class Explainer {
public:
    // Explains `script`, read from where it stands now (normally its start), with a fresh
    // turtle. The source must outlive the explainer.
    explicit Explainer(ByteSource& script);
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
    // the picture). Before that, reads the rest of the script first.
    std::vector<Warning> finish(DrawingSurface& surface);

    const TurtleState& turtle() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// The words of a command kind for listings: "move", "turnRight", "turnLeft", "pen", "colour".
const char* commandName(Command command);

}  // namespace zelva
