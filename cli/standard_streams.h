// The standard descriptors 0, 1 and 2 as zelva-render was started with them. Each one that is
// closed gets a stand-in before anything else is opened: the next file opened would take its
// number, and warnings meant for standard error, or the script read from standard input, would
// be the working copy. A stand-in fails every read and write, as a closed descriptor does.
// Nothing throws.
#pragma once

namespace zelva {

struct StandardStreams {
    bool inputClosed = false;
    bool outputClosed = false;
    bool errorClosed = false;
};

// Looks at the three descriptors and fills those that are closed; says which were.
StandardStreams fillClosedStandardStreams();

}  // namespace zelva
