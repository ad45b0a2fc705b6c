/*
 * Passes the reader's buffers on unchanged while feeding them to the check; an empty buffer marks
 * the end.
 */
#include "runner/files/script_reread.h"

#include <utility>

namespace zelva {

ScriptReread::ScriptReread(UniqueFd file, const std::string& name, const ReadDigest& run)
    : reader_(std::move(file), name, CharReader::Lock::None), check_(run) {}

std::span<const std::uint8_t> ScriptReread::refill() {
    const std::span<const std::uint8_t> bytes = reader_.refill();
    if (bytes.empty()) {
        if (!check_.ended()) check_.end();
    } else {
        check_.add(bytes);
    }
    return bytes;
}

// The buffers pulled here are not handed to the caller. The loop stops early at a difference or at
// the file's end.
bool ScriptReread::sameAsRun() {
    while (check_.same() && !check_.ended() && check_.length() < check_.comparableAt()) refill();
    return check_.same();
}

}  // namespace zelva
