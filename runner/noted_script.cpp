/*
 * Keeps its own open handles on the script and working copy a run used, with their stamps, so that
 * both can be read again whatever their names point to later. clean() pulls the script through a
 * tap that writes the working copy and fills notes_. The notes past the memory limit are found
 * again from the script itself, starting at the point the tap reported.
 */
#include "runner/noted_script.h"

#include <memory>

#include "runner/cleaning_tap.h"
#include "runner/io_error.h"
#include "runner/note_replay.h"
#include "runner/runner.h"

namespace zelva {

namespace {

// `file` opened anew, with a reading position of its own. It takes no reading lock: the file is
// held open since its run, whatever another run puts under its name meanwhile.
CharReader reopened(const UniqueFd& file, const std::string& name) {
    if (!file.valid()) throw IoError(ioCode::kNotOpen);
    UniqueFd fresh = CharReader::openAgain(file);
    // errno is read straight after the failed openAgain(), before another call can change it.
    if (!fresh.valid()) throwForErrno(errno, name);
    return CharReader(std::move(fresh), name, CharReader::Lock::None);
}

}  // namespace

void NotedScript::opened(const CharReader& script) {
    script_ = script.openAgain();
    stamp_ = script.stamp();
    name_ = script.name();
}

void NotedScript::clean(ByteSource& script, CharWriter& workingCopy) {
    CleaningTap tap(script, {&workingCopy,
                             [this](const ScriptNote& note) {
                                 if (!announcesOnly(note)) notes_.push_back(note);
                             },
                             nullptr, mostNotes_});
    // The tap hands the bytes on by itself, so the spans returned serve just to show the end: an
    // empty one.
    while (!tap.refill().empty()) {
    }
    tap.finish();
    keptCount_ = tap.keptCount();
    resume_ = tap.notesResume();
}

void NotedScript::keepWorkingCopy(const CharReader& workingCopy) {
    workingCopy_ = workingCopy.openAgain();
    workingCopyStamp_ = workingCopy.stamp();
}

CharReader NotedScript::readAgain() const { return reopened(script_, name_); }

CharReader NotedScript::readWorkingCopyAgain() const {
    return reopened(workingCopy_, kWorkingCopyName);
}

bool NotedScript::unchanged() const {
    // A script that was not kept counts as changed; a working copy that was not kept is left out
    // of the comparison.
    if (!script_.valid() || CharReader::stampOf(script_.get()) != stamp_) return false;
    return !workingCopy_.valid() || CharReader::stampOf(workingCopy_.get()) == workingCopyStamp_;
}

std::function<bool(ScriptNote&)> NotedScript::notes() {
    // Both are shared pointers so that copies of the returned function go on from one common
    // position.
    auto next = std::make_shared<std::size_t>(0);
    auto replay = std::make_shared<std::optional<NoteReplay>>();
    return [this, next, replay](ScriptNote& note) {
        if (*next < notes_.size()) {
            note = notes_[(*next)++];
            return true;
        }
        if (!resume_ || !script_.valid()) return false;
        // The replay is made at the first note past those in memory, so a script with few notes is
        // not read again.
        if (!*replay) replay->emplace(script_.get(), *resume_);
        return (*replay)->next(note);
    };
}

}  // namespace zelva
