/*
 * Runs the cleaning pass of a script while keeping what later passes need to go back to it:
 * duplicated descriptors with their stamps, a digest of the bytes read, and the notes. opened()
 * and clean() fill this state, and readAgain(), unchanged() and notes() draw on it afterwards. A
 * descriptor that could not be duplicated throws nothing at first: its errno is stored and thrown
 * when the file is asked for again.
 */
#include "runner/diagnostics/noted_script.h"

#include <cerrno>
#include <memory>
#include <utility>

#include "runner/cleaning/cleaning_tap.h"
#include "runner/diagnostics/note_replay.h"
#include "runner/files/io_error.h"
#include "runner/files/working_copy.h"

namespace zelva {

namespace {

// The script as the cleaning pass reads it, each span hashed on its way.
class DigestedSource : public ByteSource {
public:
    DigestedSource(ByteSource& source, ReadDigest& digest) : source_(source), digest_(digest) {}
    std::span<const std::uint8_t> refill() override {
        const std::span<const std::uint8_t> bytes = source_.refill();
        if (!bytes.empty()) {
            // A source may be asked again after its end, so the digest is closed just once.
            digest_.add(bytes);
        } else if (!digest_.ended()) {
            digest_.end();
        }
        return bytes;
    }

private:
    ByteSource& source_;
    ReadDigest& digest_;
};

// A duplicate of `file`, which the run kept open since it read it, whatever another run puts
// under its name meanwhile; `failure` is why there is none, if there is none.
UniqueFd duplicated(const UniqueFd& file, int failure, const std::string& name) {
    if (failure != 0) throwForErrno(failure, name);
    if (!file.valid()) throw IoError(ioCode::kNotOpen);
    UniqueFd again = CharReader::duplicate(file);
    if (!again.valid()) throwForErrno(errno, name);
    return again;
}

}  // namespace

void NotedScript::opened(const CharReader& script) {
    script_ = script.duplicate();
    keepFailure_ = script_.valid() ? 0 : errno;
    stamp_ = script.stamp();
    name_ = script.name();
}

void NotedScript::clean(ByteSource& script, CharWriter& workingCopy) {
    DigestedSource digested(script, read_);
    CleaningTap tap(digested, {&workingCopy,
                               [this](const ScriptNote& note) {
                                   // NoteReplay::keep() leaves out the same notes, so both count
                                   // alike.
                                   if (!announcesOnly(note)) notes_.push_back(note);
                               },
                               nullptr, mostNotes_});
    // The spans returned are not needed here: the working copy and the notes are served while the
    // tap refills. finish() comes before the count and the resume point are taken, so that they
    // tell of the whole pass.
    while (!tap.refill().empty()) {
    }
    tap.finish();
    keptCount_ = tap.keptCount();
    resume_ = tap.notesResume();
}

void NotedScript::keepWorkingCopy(const CharReader& workingCopy) {
    workingCopy_ = workingCopy.duplicate();
    workingCopyKeepFailure_ = workingCopy_.valid() ? 0 : errno;
    workingCopyStamp_ = workingCopy.stamp();
}

ScriptReread NotedScript::readAgain() const {
    return ScriptReread(duplicated(script_, keepFailure_, name_), name_, read_);
}

CharReader NotedScript::readWorkingCopyAgain() const {
    return CharReader(duplicated(workingCopy_, workingCopyKeepFailure_, kWorkingCopyName),
                      kWorkingCopyName, CharReader::Lock::None);
}

bool NotedScript::unchanged() const {
    if (!script_.valid() || CharReader::stampOf(script_.get()) != stamp_) return false;
    // A working copy that was not kept does not count as changed.
    return !workingCopy_.valid() || CharReader::stampOf(workingCopy_.get()) == workingCopyStamp_;
}

std::function<bool(ScriptNote&)> NotedScript::notes() {
    // std::function needs a callable that can be copied, which a NoteReplay is not, as it owns its
    // buffers. Behind shared pointers, copies of the function also share one position.
    auto next = std::make_shared<std::size_t>(0);
    auto replay = std::make_shared<std::optional<NoteReplay>>();
    return [this, next, replay](ScriptNote& note) {
        if (*next < notes_.size()) {
            note = notes_[(*next)++];
            return true;
        }
        if (!resume_ || !script_.valid()) return false;
        // The replay, with its buffers, is made at the first note asked for past those in memory.
        if (!*replay) replay->emplace(script_.get(), *resume_);
        return (*replay)->next(note);
    };
}

}  // namespace zelva
