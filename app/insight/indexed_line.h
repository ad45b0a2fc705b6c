// IndexedLine: the command of a line as the window's LineIndex gives it back, for the tooltip
// over the line: rebuilt from the few bytes the index keeps of each line, so that a script with a
// line at every pixel costs the index no more than the picture.
#pragma once

#include <cstddef>

#include "runner/diagnostics/explainer.h"

namespace zelva {

struct IndexedLine {
    // The bytes kept of a command as written: `command.bytes` holds at most this many (fewer
    // when a character of several bytes would be cut), with `bytesCut` set when there were more.
    static constexpr std::size_t kKeptBytes = 16;
    // The warnings kept of one command, the first ones in their order.
    static constexpr std::size_t kMostWarnings = 8;

    // Everything ExplainedText::summary() shows, as the explainer gave it, but the bytes and
    // the warnings kept; the trigger's offset is not kept (0).
    ExplainedCommand command;
    // The command had warnings besides those in `command.warnings`.
    bool warningsCut = false;
};

}  // namespace zelva
