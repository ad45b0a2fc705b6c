// NoteReplay: the notes of a script from some point on (see NoteResume), found again by reading
// the script anew: for a run that met more notes in its cleaning pass than it kept. It reads a
// span at a time, as the notes are asked for, and stops at the script's end or first byte 26.
// Read failures throw IoError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runner/cleaning/script_notes.h"

namespace zelva {

class NoteReplay {
public:
    // `fd` is the script, open for reading; it must outlive the replay.
    NoteReplay(int fd, const NoteResume& resume);

    // The next note; false when there is none left.
    bool next(ScriptNote& note);

private:
    // Reads and looks at the next span (after the last, hands over what the finder still
    // held); false at the end.
    bool readSpan();
    void keep(const ScriptNote& note);

    int fd_;
    std::uint64_t offset_;
    std::uint64_t kept_;
    NoteFinder finder_;
    std::size_t skip_;
    bool lastKept_;
    bool lastUpper_;
    bool lastLetter_;
    bool ended_ = false;
    bool finished_ = false;
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::unique_ptr<std::uint8_t[]> keptBytes_;
    std::unique_ptr<NoteCandidates::Block[]> blocks_;
    std::vector<ScriptNote> found_;
    std::size_t handed_ = 0;
};

}  // namespace zelva
