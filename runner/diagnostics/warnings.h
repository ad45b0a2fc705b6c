// Warnings: what in a script is probably not what its writer meant, each with its place in the
// script as written, what to write instead, and what goes wrong only because of it (its notes,
// themselves warnings of the kinds below, or RunsInstead). A warning is found where a pass reads
// the working copy, so it first knows its place only by reference (PlaceRef): the index of a
// kept byte, or the offset of a byte the cleaning dropped. A PlaceSweep over the script gives
// the reference its line and column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runner/places/script_place.h"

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
    CapitalWord,        // a word with capitals that, in lower case, would run a command
    NoTurn,             // "ho" followed by "(" or a digit: the "o" ends the turn
    NumberEndsEarly,    // the last number of a command ends at a byte that a digit follows
    MinusInside,        // a "-" after a digit of a number: all of it is negative
    PenLifted,          // the pen command that lifted the pen of a run that drew nothing
    RunsInstead,        // (a note) the command that runs in place of the one meant
    LearnerWord,        // a command of another turtle tool ("rt(90)", "penup", "color(...)")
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
    bool operator==(const PlaceRef& other) const {
        return kept == other.kept && byOffset == other.byOffset && offset == other.offset;
    }
};

// An edit of the script as written that does what the warning's advice says: the bytes from
// `from` up to `to` (excluded; with `toIncluded`, the byte at `to` too, always one ASCII byte),
// or, when `length` is given, that many ASCII bytes of one line from `from` on, replaced by
// `text`. A tool applies it as compilers' fix-it hints are applied.
struct FixIt {
    PlaceRef from;
    PlaceRef to;
    bool toIncluded = false;
    std::optional<std::uint32_t> length;
    std::string text;
    ScriptPlace fromPlace;  // once a sweep has found them
    ScriptPlace toPlace;    // the first byte after the range
};

struct Warning {
    WarningKind kind = WarningKind::NoNumber;
    // The trigger of the command concerned, or the byte itself for DroppedInNumber and the
    // trigger letters of TriggerSkipped, TriggerEndsNumber, FirstByteTrigger and
    // UpperCaseTrigger; CapitalWord: the word's first byte. NothingDrawn: the start of the
    // script; LinesOutside: the first line's.
    PlaceRef ref;
    ScriptPlace place;  // once a sweep has found it
    // Short English text that says what was read and what happened, without the place.
    std::string text;
    // What to write instead, in English ("did you mean \"left(90)\"?"); empty in a note.
    std::string advice;
    std::vector<FixIt> fixes;
    // What goes wrong only because of this slip, in the order the run meets it.
    std::vector<Warning> notes;
    // What the text is made of, for a front end that words it in another language:
    // `trigger`: the letter of the command concerned, except for TriggerSkipped,
    // TriggerEndsNumber and FirstByteTrigger (the letter that does not run) and
    // UpperCaseTrigger (the upper-case letter); `byte`: for NoNumber the byte found where the
    // number should start (26: the end of the script), for DroppedInNumber the byte dropped,
    // for TriggerSkipped and TriggerEndsNumber the letter of the command that took it, for
    // NumberEndsEarly the byte that ended the number.
    std::uint8_t trigger = 0;
    std::uint8_t byte = 0;
    int part = 0;            // which number of the command, from 0 (colour: blue, green, red)
    std::int64_t value = 0;  // the number as it counts; LinesOutside: how many lines
    // NumberWraps, ColorWraps, MinusInside: the number as written (its first 32 bytes, then
    // "..." when there were more); CapitalWord, LearnerWord: the word. LearnerWord: `part` is
    // the word's index in kLearnerWords (learner_words.h).
    std::string written;
    // The bytes passed over, as they are shown in the text ("(9"); NoTurn, NumberEndsEarly:
    // those after the command.
    std::string passed;
    // The corrected text the advice shows, if any ("left(90)").
    std::string corrected;
    // Where in the reading of the working copy the slip happens, for telling a slip from what
    // goes wrong because of it.
    std::uint64_t occurs = 0;
};

// Warnings in the order of their places in the script, told by their refs before their lines
// and columns are known.
inline bool beforeInScript(const Warning& a, const Warning& b) { return a.ref < b.ref; }

// Once `fromPlace` (and, for a range up to `to`, `toPlace` as the place of `to`) is known: the
// place of the first byte after the range. Counted in bytes, a fix-it's columns count every
// byte of the line, as the tools that apply fix-its do: on the first line, a byte order mark
// too, which the columns of warnings leave out as editors do.
inline void endFixPlace(FixIt& fix, ColumnUnit unit) {
    if (fix.length) {
        fix.toPlace = {fix.fromPlace.offset + *fix.length, fix.fromPlace.line,
                       fix.fromPlace.column + *fix.length};
    } else if (fix.toIncluded) {
        fix.toPlace = {fix.toPlace.offset + 1, fix.toPlace.line, fix.toPlace.column + 1};
    }
    if (unit != ColumnUnit::Byte) return;
    for (ScriptPlace* place : {&fix.fromPlace, &fix.toPlace}) {
        if (place->line == 1) place->column = place->offset + 1;
    }
}

// Calls place(ref, scriptPlace) for every place a warning needs: its own, its notes' and its
// fix-its' (for those, endFixPlace() is due once they are placed).
template <class Place>
void forEachPlace(Warning& warning, Place&& place) {
    place(warning.ref, warning.place);
    for (Warning& note : warning.notes) place(note.ref, note.place);
    for (FixIt& fix : warning.fixes) {
        place(fix.from, fix.fromPlace);
        if (!fix.length) place(fix.to, fix.toPlace);
    }
}

// The whole message of a warning: what happened, then what to write instead.
inline std::string fullText(const Warning& warning) {
    return warning.advice.empty() ? warning.text : warning.text + "; " + warning.advice;
}

}  // namespace zelva
