#include "runner/noted_script.h"

#include <fcntl.h>

#include <memory>

#include "runner/cleaning_tap.h"
#include "runner/io_error.h"
#include "runner/note_replay.h"

namespace zelva {

void NotedScript::opened(const CharReader& script) {
    script_ = script.openAgain();
    stamp_ = script.stamp();
}

void NotedScript::clean(ByteSource& script, CharWriter& workingCopy) {
    CleaningTap tap(
        script, {&workingCopy, [this](const ScriptNote& note) { notes_.push_back(note); }, nullptr,
                 mostNotes_});
    while (!tap.refill().empty()) {
    }
    tap.finish();
    keptCount_ = tap.keptCount();
    resume_ = tap.notesResume();
}

CharReader NotedScript::readAgain() const {
    // A description of its own, so that its reading lock goes when the reader is closed.
    const std::string self = "/proc/self/fd/" + std::to_string(script_.get());
    UniqueFd fresh(::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fresh.valid()) throwForErrno(errno, name_);
    return CharReader(std::move(fresh), name_);
}

bool NotedScript::unchanged() const {
    return script_.valid() && CharReader::stampOf(script_.get()) == stamp_;
}

std::function<bool(ScriptNote&)> NotedScript::notes() {
    auto next = std::make_shared<std::size_t>(0);
    auto replay = std::make_shared<std::optional<NoteReplay>>();
    return [this, next, replay](ScriptNote& note) {
        if (*next < notes_.size()) {
            note = notes_[(*next)++];
            return true;
        }
        if (!resume_ || !script_.valid()) return false;
        if (!*replay) replay->emplace(script_.get(), *resume_);
        return (*replay)->next(note);
    };
}

}  // namespace zelva
