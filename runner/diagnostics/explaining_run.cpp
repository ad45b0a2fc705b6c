#include "runner/diagnostics/explaining_run.h"

#include <utility>

#include "runner/files/io_error.h"

namespace zelva {

ExplainingRun::ExplainingRun(std::function<void(const ExplainedCommand&)> explained,
                             std::function<void(const Warning&)> warned, ColumnUnit unit)
    : explained_(std::move(explained)), warned_(std::move(warned)), unit_(unit) {}

void ExplainingRun::scriptOpened(const CharReader& script) { script_.opened(script); }

void ExplainingRun::clean(ByteSource& script, CharWriter& workingCopy) {
    script_.clean(script, workingCopy);
}

void ExplainingRun::interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface) {
    ScriptReread script = script_.readAgain();
    Explainer explainer(workingCopy, turtle, script, script_.notes(), unit_);
    // A long run of slips between two commands is listed as it is found, not held for the
    // command after it (see ScriptExplanation).
    explainer.handOverEarly(warned_, Explainer::kMostWaitingNotes);
    ExplainedCommand command;
    while (explainer.next(command, surface)) explained_(command);
    explainer.finish(surface, warned_);
    sameAsRead_ = script.sameAsRun();
    script.close();
}

}  // namespace zelva
