// WatchRuns: "Run again when the script changes". While it is on, the last chosen script is
// watched and run again after each save, on a white picture with the pen of a new window:
//  - a save during a watch run stops that run, which shows what is no longer there (the newer
//    save's run follows); a save during another run waits for that run to end;
//  - a watch run that found the working copy in use by another run (a second window watching
//    the same script, say) is tried again shortly, a few times.
// The runs are the window's: `runLast` runs the last chosen script on a fresh picture, and
// `report` tells a watch run's outcome as the window tells that of any run it starts itself
// (which calls afterRun()). A script that cannot be watched is said on the strip.
#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QTimer>

#include "app/runs/run_controller.h"

namespace zelva {

class ScriptWatcher;
class StatusOverlay;

class WatchRuns : public QObject {
    Q_OBJECT

public:
    using RunLast = std::function<RunController::Outcome()>;
    using Report = std::function<void(const RunController::Outcome&)>;

    WatchRuns(RunController& runs, StatusOverlay& strip, RunLast runLast, Report report,
              QObject* parent);

    // Turned on, it watches `lastScript` (none yet: the first one chosen). Turned off, it
    // stops watching, drops the runs it had put off, and clears the strip.
    void setOn(bool on, const std::string& lastScript);
    bool isOn() const { return on_; }

    // A script chosen while on: watched from now on instead of the last.
    void watch(const std::string& name);

    // After any run the window started by itself while watching: a run refused because the
    // working copy was in use is tried again.
    void afterRun(const RunController::Outcome& outcome);

    // The window closes: nothing runs any more, not even a save that came just before.
    void close();

private:
    void runChanged();

    RunController& runs_;
    StatusOverlay& strip_;
    RunLast runLast_;
    Report report_;
    ScriptWatcher* const watcher_;
    bool on_ = false;
    bool closed_ = false;
    // A change that came during a run is taken up once the run is over.
    QTimer changedDuringRun_;
    QTimer copyInUseRetry_;
    int copyInUseRetries_ = 0;  // tries since the last run that was not refused so
    bool watchRunGoing_ = false;
    // The watch run going was stopped because a newer save came: not a close.
    bool watchRunSuperseded_ = false;
};

}  // namespace zelva
