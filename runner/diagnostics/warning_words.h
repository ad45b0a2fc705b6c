// The English words of every warning, advice and note, in one table, as Clang keeps its
// diagnostics' texts: the finder picks what to say and fills in its parts (each a piece of text
// already, such as "\"d\"" or "100"), and never words a warning itself. A part that comes from
// the script is kept as the script has it; whatever prints the words quotes them (text_quoting.h).
// The window says the same in other languages from the facts a warning carries (its kind,
// trigger, numbers and bytes).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zelva {

enum class Say : std::uint8_t {
    // Warnings.
    FirstByteTrigger,   // letter
    TriggerSkipped,     // the letter passed over, the command's letter
    NoNumberPassing,    // letter, bytes passed over, what it finds, what it does then
    NoNumber,           // letter, what it finds, what it does then
    NumberCut,          // letter, bytes passed over, the number read
    DroppedInNumber,    // the byte dropped, the number read
    TriggerEndsNumber,  // the letter that ends it, the command's letter
    MinusInside,        // the number as written, the number read
    ColorWraps,         // part's name, the number as written, what it counts as
    NumberWraps,        // the number as written, what it wraps to
    NoTurn,             // the bytes passed over after "ho"
    NumberEndsEarly,    // letter, the number read, the byte that ends it, the bytes passed over
    UpperCaseTrigger,   // the letter
    CapitalWord,        // the word, what its command does ("turn left")
    PenLifted,          // the number read
    NothingDrawnPenUp,
    NothingDrawnNoMove,
    LinesOutside,  // the picture's width and height (picture_size.h)
    LinesOutsideOneMore,
    LinesOutsideMore,  // and how many more
    RunsInstead,       // letter, what it does
    // Advice.
    DidYouMean,  // the text
    PutAByteFirst,
    WriteInUpperCase,     // letter, the letter in upper case
    SeparateColourParts,  // the example
    PassesOverBytes,      // letter, "N bytes", the text
    GiveItItsNumber,      // the example
    CommentsInUpperCase,  // letter, the letter in upper case
    NumbersAreWhole,      // the text
    WriteWithoutIt,       // the text
    EndTheNumberBefore,   // the text
    MinusFirst,           // with the minus first, without it
    PartFrom0To255,       // the text
    NumberInRange,
    TurnRightDidYouMean,  // the text
    TurnRightWriteAnother,
    DigitsWrittenOut,  // the text
    DigitsAlone,       // the text
    WidthAbove0,       // the text
    MoveAfterPen,
    PenDownFirst,
    ShortenTheMoves,
    // What a command does: with 0 for a number, or as it ran.
    MovesBy,       // the distance
    TurnsRightBy,  // the angle
    TurnsLeftBy,   // the angle
    PenGoesUp,
    PenGoesDown,  // the width
    PartIsZero,   // the part's name
    ReadsZero,
    EndsAtO,
    ColourBecomes,  // blue, green, red
    Runs,
    // What a command does, after "so it does not".
    VerbMove,
    VerbTurnRight,
    VerbTurnLeft,
    VerbSetPen,
    VerbSetColour,
    VerbRun,
    // Bytes by name.
    ASpace,
    ALineBreak,
    ACarriageReturn,
    ATab,
    TheEnd,
    ByteValue,  // two hexadecimal digits
    Blue,
    Green,
    Red,
    Byte,
    Bytes,
    // A learner's word (learner_words.h).
    LearnerWord,         // the word, what it means, where it comes from
    LearnerWordNothing,  // the same, when it does nothing here
    LearnerOwnWord,      // the word and its argument as written
    LearnerBack,         // the text
    LearnerTurn,         // two texts
    LearnerHeading,      // two texts
    LearnerPenDown,      // the text
    LearnerPenWidth,     // the text
    LearnerColourRgb,    // the text
    LearnerColourName,   // the text
    LearnerColourHow,
    LearnerRepeat,
    LearnerHome,
    LearnerClear,
    LearnerGoTo,
    LearnerCircle,
    LearnerSpeed,
    // What a learner's word means, in the order of LearnerMeaning.
    MeansForward,
    MeansBack,
    MeansRight,
    MeansLeft,
    MeansTurn,
    MeansHeading,
    MeansPenUp,
    MeansPenDown,
    MeansPenWidth,
    MeansColour,
    MeansRepeat,
    MeansHome,
    MeansClear,
    MeansGoTo,
    MeansCircle,
    MeansSpeed,
    // Where a learner's word comes from, in the order of LearnerOrigin.
    FromLogo,
    FromPython,
    FromKTurtle,
    FromOthers,
};

// The words of `what` as they stand, with "%1" to "%9" for their parts: the template a front end
// that words warnings in another language reads the runner's English back by.
const char* sayTemplate(Say what);

// The words of `what`, "%1" to "%9" replaced by `parts` in order.
std::string say(Say what, std::initializer_list<std::string_view> parts = {});

// Text between double quotes, as the words show a piece of the script: "\"left(90)\"".
std::string inQuotes(std::string_view text);

}  // namespace zelva
