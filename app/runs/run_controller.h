// RunController: every run the window makes, one at a time: a whole script from its start
// ("Spustit", Run again, a drop, the command line, the watch), and the steps of one (Step, Run
// the rest, Run slowly). A small state machine: idle; running (a run, or one step being taken);
// stepping (between steps, or running slowly on a timer); stopping (a stop asked for, the run
// unwinding). It owns what every kind of run needs while it goes on: the live surface on the
// window's picture, the busy state (the user's input dropped, the busy cursor, Esc heard), the
// progress that gives the window its turn between buffers and lines, and stopping, for Esc and
// for a close. A run keeps the window's thread, as "Spustit" always has, but gives the window
// its turn at least every few milliseconds whatever the script holds, so that repaints, Esc and
// a close get through: a stop ends any run or step within a turn.
// Failures come back as RunFailure (an IoError's code), never as their words. Each run's
// insight goes to the InsightPanel: gathered after a whole run, collected by the steps.
// MainWindow keeps the layout, the actions, the dialogs and the watch; it asks the controller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QTimer>

#include "app/insight/run_failure.h"
#include "app/insight/run_insight.h"
#include "runner/language/turtle.h"
#include "runner/run/runner.h"

namespace zelva {

class InsightPanel;
class PictureView;
class StatusOverlay;
class StepRun;

class RunController : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Running, Stepping, RunningSlowly, Stopping };
    struct Outcome {
        std::optional<RunFailure> failure;
        bool stopped = false;  // by Esc, a close, or stop()
    };

    RunController(PictureView& picture, StatusOverlay& strip, InsightPanel& insight,
                  QObject* parent);
    ~RunController() override;

    State state() const;
    // A run or a step is being taken now: nothing else starts.
    bool isBusy() const { return section_ != nullptr; }
    // A script is being stepped (or run slowly): Run the rest and Stop apply.
    bool isStepping() const { return steps_ != nullptr; }

    // How much a whole run's insight gathers (see InsightScope).
    void setInsightScope(InsightScope scope) { scope_ = scope; }

    // A whole run from the start, the turtle reset. `choose` is asked for the script's name once
    // the run has begun (it may show the dialog; runs asked for meanwhile start nothing). On the
    // picture as it is, with the pen the last run left, or, `fresh`, on a white picture with the
    // pen of a new window. Returns once the run is over; while one is going on, at once, with
    // no failure.
    Outcome run(const std::function<std::string()>& choose, bool fresh);

    // The next command of the script being stepped; the first press begins the steps of
    // `script` (cleaned as a run cleans it) on a white picture with the pen of a new window.
    // While running slowly it pauses: a step at a time from there.
    void step(const std::string& script);
    // The rest of the script being stepped, at full speed.
    void runRest();
    // The script being stepped (or `script` from its start) a command at a time, `speed`
    // commands a second, the turtle shown; another speed while running slowly changes it.
    void runSlowly(const std::string& script, int speed);
    // Esc: the run, the step or the steps end where they are; a run or steps stopped by it
    // say so on the strip.
    void stop();

    // Whether the turtle's arrow stays on the picture between runs, where the last run or
    // steps left the turtle (while a script is stepped it is shown anyway).
    void setTurtleShown(bool on);

    // The window is asked to close: nothing starts any more. True when nothing is running, so
    // that it may close now; otherwise the run is stopped and closeReady() follows once it has
    // unwound.
    bool requestClose();

signals:
    void stateChanged();
    // A step (or the steps' making, or the rest of them) failed.
    void failed(const RunFailure& failure);
    // After a close was asked for during a run: the run is over, the window may close.
    void closeReady();

private:
    struct Section;
    struct Steps;

    // Does `work` as one section of a run: the live surface and the window's turns, stopped
    // by stop(); a RunFailure for what it throws. `work` makes the application busy itself.
    Outcome execute(const std::function<void(Section&)>& work);
    bool beginSteps(const std::string& script);
    void takeStep();
    void endSteps(const QString& note);
    void stepsFailed(const RunFailure& failure);
    void stepsStopped();
    // After each request: a close waiting for the run's end may go on.
    void settle();
    // White, with the pen of a new window.
    void freshPicture();
    // No run going on: the turtle as the last one left it, if it is to be shown.
    void showRestingTurtle();

    PictureView& picture_;
    StatusOverlay& strip_;
    InsightPanel& insight_;
    Runner runner_;
    InsightScope scope_ = InsightScope::Everything;
    Section* section_ = nullptr;  // the section going on, if any
    std::unique_ptr<Steps> steps_;
    QTimer slowTimer_;
    bool closing_ = false;
    bool turtleShown_ = false;
    // Where the last run or steps left the turtle; before any run, where it starts.
    TurtleState restingTurtle_;
};

}  // namespace zelva
