// What a drop on the window offers as a script: exactly one local file, whose name comes back
// as the bytes the file system knows it by (a name that is not valid UTF-8 stays as it is).
// Anything else (several files, a web address, a file on another host, a name with a NUL byte
// in it, plain text) offers no script.
#pragma once

#include <optional>
#include <string>

class QMimeData;

namespace zelva {

std::optional<std::string> droppedScript(const QMimeData& data);

}  // namespace zelva
