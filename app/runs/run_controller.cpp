#include "app/runs/run_controller.h"

#include <exception>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QScopeGuard>

#include "app/insight/explained_text.h"
#include "app/insight/insight_panel.h"
#include "app/runs/busy_application.h"
#include "app/runs/step_run.h"
#include "app/runs/window_run.h"
#include "app/view/live_surface.h"
#include "app/view/picture_view.h"
#include "app/view/status_overlay.h"
#include "canvas/raster_canvas.h"
#include "runner/diagnostics/warning_kinds.h"
#include "runner/diagnostics/warning_run.h"
#include "runner/language/turtle.h"

namespace zelva {

namespace {

// Steps that read nothing new and draw nothing still let the window in this often.
constexpr std::uint64_t kStepsPerTurn = 256;

}  // namespace

// One stretch of a run on the window's thread: the live surface, the turns, the busy state.
struct RunController::Section {
    LiveSurface& surface;
    WindowRun& run;
    RunController& owner;
    std::optional<BusyApplication> busy;

    // From now on the user's input waits for the run's end; Esc stops it.
    void becomeBusy() {
        if (!busy) busy.emplace([this] { owner.stop(); });
    }
};

// A script being stepped, and what its steps have told so far.
struct RunController::Steps {
    std::unique_ptr<StepRun> run;
    InsightCollector collector;
};

RunController::RunController(PictureView& picture, StatusOverlay& strip, InsightPanel& insight,
                             QObject* parent)
    : QObject(parent), picture_(picture), strip_(strip), insight_(insight) {
    connect(&slowTimer_, &QTimer::timeout, this, [this] {
        // A step that takes longer than the pace lets the ticks meanwhile go by.
        if (!section_ && steps_) takeStep();
        settle();
    });
}

RunController::~RunController() = default;

RunController::State RunController::state() const {
    if (section_) return section_->run.stopped() ? State::Stopping : State::Running;
    if (steps_) return slowTimer_.isActive() ? State::RunningSlowly : State::Stepping;
    return State::Idle;
}

RunController::Outcome RunController::execute(const std::function<void(Section&)>& work) {
    LiveSurface surface(picture_.canvas(), [this](QRect drawn) { picture_.showDrawn(drawn); });
    // The turn sends what was painted to the screen and lets repaints, a close and timers
    // through; the user's clicks and keys are dropped while busy.
    WindowRun run(surface, [] { QCoreApplication::processEvents(); });
    Section section{surface, run, *this, {}};
    section_ = &section;
    emit stateChanged();
    Outcome outcome;
    try {
        work(section);
    } catch (const RunCancelled&) {
        // Stopped: nothing to report.
    } catch (...) {
        outcome.failure = RunFailure::of(std::current_exception());
    }
    // What a failure or a stop cut short stays on the picture, like everything drawn before.
    surface.flush();
    outcome.stopped = run.stopped();
    section.busy.reset();
    section_ = nullptr;
    emit stateChanged();
    return outcome;
}

RunController::Outcome RunController::run(const std::function<std::string()>& choose, bool fresh) {
    if (section_ || closing_) return {};
    // A run from the start ends the steps; what was known of the last run goes with it.
    if (steps_) endSteps({});
    insight_.runStarted();
    // The turtle leaves where it rested; it is shown again where this run leaves it.
    picture_.setTurtleMark(std::nullopt);
    // The run finds its own warnings; a window someone looks at explains exactly what the run
    // interpreted after it, for its commands and its lines too.
    auto kept = std::make_unique<WarningRun>(RunInsight::kMostWarningsKept);
    if (scope_ == InsightScope::Everything) kept->keepWorkingCopy();
    const Outcome outcome = execute([&](Section& section) {
        if (fresh) freshPicture();
        const std::string script = choose();
        // Closed while the dialog was up: nothing runs after a close.
        if (section.run.stopped()) return;
        // Not while the dialog is open: the application is busy once the script is chosen.
        section.becomeBusy();
        runner_.run(script, section.surface, &section.run, kept.get());
    });
    restingTurtle_ = runner_.turtle();
    showRestingTurtle();
    if (outcome.failure) {
        insight_.runUnexplained(RunInsight::Missing::RunFailed, outcome.failure->text());
    } else if (outcome.stopped) {
        // Where the user looks, not only in the Commands window; a close has no one to tell.
        if (!closing_) strip_.showNote(tr("Stopped."));
        insight_.runUnexplained(RunInsight::Missing::RunStopped);
    } else {
        insight_.runEnded(std::move(kept), scope_);
    }
    settle();
    return outcome;
}

void RunController::step(const std::string& script) {
    if (section_ || closing_) return;
    slowTimer_.stop();
    if (!steps_ && !beginSteps(script)) return settle();
    takeStep();
    settle();
}

void RunController::runSlowly(const std::string& script, int speed) {
    if (section_ || closing_ || speed <= 0) return;
    slowTimer_.setInterval(1000 / speed);
    if (!steps_ && !beginSteps(script)) return settle();
    slowTimer_.start();
    emit stateChanged();
}

bool RunController::beginSteps(const std::string& script) {
    insight_.runStarted();
    strip_.clearMessage();
    freshPicture();
    // The steps' turtle starts afresh, whatever the run before left.
    restingTurtle_ = TurtleState{};
    picture_.setTurtleMark(std::nullopt);
    const Outcome outcome = execute([&](Section& section) {
        section.becomeBusy();
        auto run = std::make_unique<StepRun>(script, &section.run);
        run->reportTo(nullptr);  // the section ends here
        steps_ = std::make_unique<Steps>(
            Steps{std::move(run), InsightCollector(picture_.picture().size())});
    });
    if (outcome.failure) {
        stepsFailed(*outcome.failure);
    } else if (outcome.stopped) {
        strip_.showNote(tr("Stopped."));
        insight_.runUnexplained(RunInsight::Missing::RunStopped);
    }
    if (!steps_) showRestingTurtle();
    return steps_ != nullptr;
}

void RunController::takeStep() {
    ExplainedCommand command;
    bool ran = false;
    std::vector<Warning> runWarnings;
    StepRun& steps = *steps_->run;
    const Outcome outcome = execute([&](Section& section) {
        section.becomeBusy();
        steps.reportTo(&section.run);
        const auto detach = qScopeGuard([&] { steps.reportTo(nullptr); });
        ran = steps.next(command, section.surface);
        if (!ran) runWarnings = steps.finish(section.surface);
    });
    if (outcome.failure) return stepsFailed(*outcome.failure);
    if (outcome.stopped) return stepsStopped();
    if (ran) {
        steps_->collector.add(command);
        const TurtleState& turtle = command.after;
        restingTurtle_ = turtle;
        picture_.setTurtleMark(
            TurtleMark{{clientX(turtle.posX), clientY(turtle.posY)}, turtle.heading});
        strip_.showNote(ExplainedText::summary(command));
        return;
    }
    QString note = tr("End of the script after command #%1.").arg(steps.commandsRun());
    // What is said of the whole run; the slips after the last command are counted with the rest.
    for (const Warning& warning : runWarnings) {
        if (kindRow(warning.kind).wholeRun)
            note += QLatin1Char(' ') + ExplainedText::warning(warning) + QLatin1Char('.');
    }
    const bool unchanged = steps.unchanged();
    std::shared_ptr<RunInsight> insight = steps_->collector.finish(runWarnings);
    endSteps(note);
    if (unchanged) {
        insight_.show(std::move(insight));
    } else {
        insight_.runUnexplained(RunInsight::Missing::ScriptChanged);
    }
}

void RunController::runRest() {
    if (section_ || closing_ || !steps_) return;
    slowTimer_.stop();
    picture_.setTurtleMark(std::nullopt);
    std::vector<Warning> runWarnings;
    StepRun& steps = *steps_->run;
    InsightCollector& collector = steps_->collector;
    const Outcome outcome = execute([&](Section& section) {
        section.becomeBusy();
        steps.reportTo(&section.run);
        const auto detach = qScopeGuard([&] { steps.reportTo(nullptr); });
        ExplainedCommand command;
        while (steps.next(command, section.surface)) {
            collector.add(command);
            restingTurtle_ = command.after;
            if (steps.commandsRun() % kStepsPerTurn == 0) section.run.takeTurnIfDue();
        }
        runWarnings = steps.finish(section.surface);
    });
    if (outcome.failure) {
        stepsFailed(*outcome.failure);
    } else if (outcome.stopped) {
        stepsStopped();
    } else {
        const bool unchanged = steps.unchanged();
        std::shared_ptr<RunInsight> insight = collector.finish(runWarnings);
        endSteps({});
        if (unchanged) {
            insight_.show(std::move(insight));
        } else {
            insight_.runUnexplained(RunInsight::Missing::ScriptChanged);
        }
    }
    settle();
}

void RunController::setTurtleShown(bool on) {
    turtleShown_ = on;
    // While a run goes on or a script is stepped, the turtle is where they show it.
    if (!section_ && !steps_) showRestingTurtle();
}

void RunController::showRestingTurtle() {
    if (!turtleShown_) return picture_.setTurtleMark(std::nullopt);
    picture_.setTurtleMark(TurtleMark{{clientX(restingTurtle_.posX), clientY(restingTurtle_.posY)},
                                      restingTurtle_.heading});
}

void RunController::stop() {
    if (section_) {
        section_->run.stop();
        emit stateChanged();
        return;
    }
    if (steps_) stepsStopped();
}

bool RunController::requestClose() {
    closing_ = true;
    slowTimer_.stop();
    insight_.stop();
    if (section_) {
        section_->run.stop();
        emit stateChanged();
        return false;
    }
    if (steps_) endSteps({});
    return true;
}

void RunController::stepsFailed(const RunFailure& failure) {
    endSteps({});
    insight_.runUnexplained(RunInsight::Missing::RunFailed, failure.text());
    emit failed(failure);
}

void RunController::stepsStopped() {
    const std::uint64_t done = steps_ ? steps_->run->commandsRun() : 0;
    endSteps(tr("Stopped after command #%1.").arg(done));
    insight_.runUnexplained(RunInsight::Missing::RunStopped);
}

// The steps are over: the turtle's arrow goes (or stays, when it is to be shown), the strip says
// `note` (or nothing).
void RunController::endSteps(const QString& note) {
    slowTimer_.stop();
    steps_.reset();
    showRestingTurtle();
    if (note.isEmpty()) {
        strip_.clearMessage();
    } else {
        strip_.showNote(note);
    }
    emit stateChanged();
}

void RunController::settle() {
    if (closing_ && !section_) emit closeReady();
}

void RunController::freshPicture() {
    picture_.clear();
    // The script's own picture, the same for every run of the same bytes and the same as
    // zelva-render's: the pen starts as a new window's, whatever the last run left.
    picture_.canvas().setPenWidth(1);
    picture_.canvas().setPenColor(0);
}

}  // namespace zelva
