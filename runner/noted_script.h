// NotedScript: what a run that reads its script once more keeps of it: the script opened anew
// (the very file the run read, whatever bears its name later), what it was like when the run
// opened it, and the notes of the cleaning pass (script_notes.h), in memory up to a limit and
// found again past it by reading the script anew (NoteReplay). For the passes of WarningRun and
// ExplainingRun; a script the caller opened (standard input) cannot be read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runner/char_reader.h"
#include "runner/script_notes.h"
#include "runner/unique_fd.h"

namespace zelva {

class ByteSource;
class CharWriter;

class NotedScript {
public:
    // The notes kept in memory; a script with more is read again for the rest.
    static constexpr std::size_t kMostNotes = 1 << 16;

    explicit NotedScript(std::size_t mostNotes = kMostNotes) : mostNotes_(mostNotes) {}

    // The run opened its script (RunPasses::scriptOpened).
    void opened(const CharReader& script);
    // The run's cleaning pass: the kept bytes to the working copy, the notes kept on the way.
    void clean(ByteSource& script, CharWriter& workingCopy);
    // Keeps the run's working copy, complete and open for reading, for readWorkingCopyAgain():
    // what the run interpreted, whatever takes its name later.
    void keepWorkingCopy(const CharReader& workingCopy);

    // Whether the script can be read again: the run opened it by name, and the system could
    // open it anew.
    bool canReadAgain() const { return script_.valid(); }
    // The script from its start, open on its own; throws IoError.
    CharReader readAgain() const;
    // The working copy kept, from its start, open on its own; throws IoError (code 103 when
    // none was kept).
    CharReader readWorkingCopyAgain() const;
    // Whether the script (and the working copy, when kept) is as the run found it when it
    // opened it. A save that put a new file in its place (as many editors save) leaves the
    // file the run read as it was: it is that file that is read again.
    bool unchanged() const;

    // How many bytes the cleaning pass kept.
    std::uint64_t keptCount() const { return keptCount_; }
    // The notes, in order, one each call, false after the last: for a NoteQueue. Valid while
    // this lives; each call of notes() starts from the first.
    std::function<bool(ScriptNote&)> notes();

private:
    std::size_t mostNotes_;
    std::string name_;
    UniqueFd script_;
    CharReader::Stamp stamp_;
    UniqueFd workingCopy_;
    CharReader::Stamp workingCopyStamp_;
    std::vector<ScriptNote> notes_;
    std::optional<NoteResume> resume_;
    std::uint64_t keptCount_ = 0;
};

}  // namespace zelva
