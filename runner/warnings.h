// Warnings: what in a script is probably not what its writer meant, each with its place in the
// script as written. A warning is found where a pass reads the working copy, so it first knows
// its place only by reference (PlaceRef): the index of a kept byte, or the offset of a byte the
// cleaning dropped. A PlaceSweep over the script gives the reference its line and column.
#pragma once

#include <cstdint>
#include <string>

#include "runner/place_sweep.h"

namespace zelva {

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
    NothingDrawn,       // the whole run drew no line
    LinesOutside,       // lines lie wholly outside the 792 x 766 picture
};

// Where a warning points, before its line and column are known: a kept byte by its index in
// the working copy, or any byte by its offset in the script (with the index of the first kept
// byte after it). Warnings sort by it in the script's order.
struct PlaceRef {
    std::uint64_t kept = 0;  // the kept byte's index, or that of the first kept byte after
    bool byOffset = false;   // the byte at `offset`
    std::uint64_t offset = 0;

    static PlaceRef keptByte(std::uint64_t index) { return {index, false, 0}; }
    static PlaceRef byteAt(std::uint64_t offset, std::uint64_t keptAfter) {
        return {keptAfter, true, offset};
    }
    bool operator<(const PlaceRef& other) const {
        if (kept != other.kept) return kept < other.kept;
        if (byOffset != other.byOffset) return byOffset;
        return offset < other.offset;
    }
};

struct Warning {
    WarningKind kind = WarningKind::NoNumber;
    // The trigger of the command concerned, or the byte itself for DroppedInNumber and the
    // trigger letters of TriggerSkipped, TriggerEndsNumber, FirstByteTrigger and
    // UpperCaseTrigger. NothingDrawn: the start of the script; LinesOutside: the first line's.
    PlaceRef ref;
    ScriptPlace place;  // once a sweep has found it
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

}  // namespace zelva
