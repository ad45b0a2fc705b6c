// NotedScript: what a run that reads its script once more keeps of it: the run's own open file
// (a duplicate of its descriptor: the very file the run read, whatever bears its name later or
// whoever may read it), what it was like when the run opened it, a digest of the bytes the
// cleaning pass read (ReadDigest), and the notes of that pass (script_notes.h), in memory up to a
// limit and found again past it by reading the script anew (NoteReplay). For the passes of
// WarningRun and ExplainingRun; a script the caller opened (standard input) cannot be read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runner/cleaning/script_notes.h"
#include "runner/files/char_reader.h"
#include "runner/files/read_digest.h"
#include "runner/files/script_reread.h"
#include "runner/files/unique_fd.h"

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
    // The run's cleaning pass: the kept bytes to the working copy, the notes kept on the way,
    // the bytes read hashed as they go by.
    void clean(ByteSource& script, CharWriter& workingCopy);
    // Keeps the run's working copy, complete and open for reading, for readWorkingCopyAgain():
    // what the run interpreted, whatever takes its name later.
    void keepWorkingCopy(const CharReader& workingCopy);

    // Whether the script can be read again: the run opened it by name, and the system could
    // keep it open.
    bool canReadAgain() const { return script_.valid(); }
    // The script from its start, checked against what the cleaning pass read; throws IoError
    // (code 103 when the run opened no script, the system's code when it could not keep it).
    ScriptReread readAgain() const;
    // The working copy kept, from its start, open on its own; throws IoError (code 103 when
    // none was kept).
    CharReader readWorkingCopyAgain() const;
    // Whether the script (and the working copy, when kept) is as the run found it when it
    // opened it, by what the system says of it: size and time of the last change. A save that
    // put a new file in its place (as many editors save) leaves the file the run read as it
    // was: it is that file that is read again. The bytes themselves are compared as they are
    // read again (ScriptReread::sameAsRun()).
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
    int keepFailure_ = 0;  // errno, when the system could not keep the script open
    CharReader::Stamp stamp_;
    ReadDigest read_;
    UniqueFd workingCopy_;
    int workingCopyKeepFailure_ = 0;
    CharReader::Stamp workingCopyStamp_;
    std::vector<ScriptNote> notes_;
    std::optional<NoteResume> resume_;
    std::uint64_t keptCount_ = 0;
};

}  // namespace zelva
