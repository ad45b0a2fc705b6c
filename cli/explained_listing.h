// The lines of zelva-render --explain: one per command run, and one per warning about the
// whole run, as plain text or as one JSON object each (--explain=json). Each append function
// adds one whole line, newline included.
// Text: "LINE:COL #INDEX "BYTES" COMMAND NUMBERS -> at X,Y heading H pen W colour C[ line X1,Y1
// to X2,Y2][; LINE:COL warning: TEXT; ADVICE[; LINE:COL note: TEXT]...]...". The bytes are as
// written, in C escapes where they are not printable UTF-8 text ("\x1b"; the C1 and bidirectional
// controls "\u009b", "\u202e"), with "..." after the quote when more were consumed than kept. JSON:
// see appendJsonCommand(). Strings hold valid UTF-8 as it is; every byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC80 + byte ("\udcff" for 0xff), as Python's "surrogateescape"
// does, so bytes.encode("utf-8", "surrogateescape") gives the bytes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runner/diagnostics/explainer.h"

namespace zelva {

// Where the lines of a listing gather before they are written: each is written straight into
// room made for it, which costs a fraction of appending its pieces to a string one by one.
class ListingBuffer {
public:
    // Adds the line of a command, or of a warning about the whole run; JSON or text.
    void addCommand(const ExplainedCommand& command, bool json);
    void addWarning(const Warning& warning, bool json);

    std::string_view lines() const { return {data_.get(), size_}; }
    void clear() { size_ = 0; }

private:
    // Room for `bytes` more.
    char* room(std::size_t bytes);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

void appendTextCommand(std::string& out, const ExplainedCommand& command);
void appendTextWarning(std::string& out, const Warning& warning);

// {"type":"command","index":N,"line":L,"column":C,"offset":O,"command":"move","bytes":"...",
//  "bytesCut":false,"length":N,"numbers":[...],"x":X,"y":Y,"heading":H,"pen":W,
//  "colour":"#rrggbb" or null,"drawn":{"from":[X,Y],"to":[X,Y]} or null,"warnings":[...]}
// where X and Y are client pixels and each warning is as appendJsonWarning() writes it.
void appendJsonCommand(std::string& out, const ExplainedCommand& command);
// {"type":"warning","line":L,"column":C,"offset":O,"kind":"noNumber","text":"...",
//  "advice":"...","notes":[{"line":L,"column":C,"offset":O,"kind":"...","text":"..."},...],
//  "fixIts":[{"from":{"line":L,"column":C,"offset":O},"to":{...},"text":"..."},...]}
// where a fix-it's "to" is the first byte after the bytes it replaces.
void appendJsonWarning(std::string& out, const Warning& warning);

// The JSON string for `bytes`, quotes included (see above for bytes that are not UTF-8).
void appendJsonString(std::string& out, std::string_view bytes);

}  // namespace zelva
