#include "app/runs/watch_runs.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "app/runs/script_watcher.h"
#include "app/view/status_overlay.h"
#include "runner/files/io_error.h"

namespace zelva {

namespace {

// Another run holds the working copy only while it draws: a short wait mostly outlasts it.
constexpr std::chrono::milliseconds kCopyInUseRetryAfter{250};
constexpr int kCopyInUseRetries = 20;

}  // namespace

WatchRuns::WatchRuns(RunController& runs, StatusOverlay& strip, RunLast runLast, Report report,
                     QObject* parent)
    : QObject(parent),
      runs_(runs),
      strip_(strip),
      runLast_(std::move(runLast)),
      report_(std::move(report)),
      watcher_(new ScriptWatcher(this)) {
    changedDuringRun_.setSingleShot(true);
    changedDuringRun_.setInterval(ScriptWatcher::kSettleTime);
    connect(&changedDuringRun_, &QTimer::timeout, this, &WatchRuns::runChanged);
    copyInUseRetry_.setSingleShot(true);
    copyInUseRetry_.setInterval(kCopyInUseRetryAfter);
    connect(&copyInUseRetry_, &QTimer::timeout, this, &WatchRuns::runChanged);
    connect(watcher_, &ScriptWatcher::scriptChanged, this, &WatchRuns::runChanged);
    connect(watcher_, &ScriptWatcher::watchFailed, &strip_, &StatusOverlay::showMessage);
}

void WatchRuns::setOn(bool on, const std::string& lastScript) {
    on_ = on;
    if (!on) {
        watcher_->stop();
        changedDuringRun_.stop();
        copyInUseRetry_.stop();
        strip_.clearMessage();
    } else if (!lastScript.empty()) {
        watch(lastScript);
    }
}

void WatchRuns::watch(const std::string& name) {
    try {
        watcher_->watch(name);
    } catch (const std::system_error& error) {
        // Still on, so that the run's own failure is no box either; the next script chosen is
        // tried again.
        strip_.showMessage(watchFailureText(error));
    }
}

void WatchRuns::close() {
    closed_ = true;
    watcher_->stop();
    changedDuringRun_.stop();
    copyInUseRetry_.stop();
}

void WatchRuns::runChanged() {
    if (!on_ || closed_) return;
    if (runs_.isBusy()) {
        // A watch run still drawing an older save shows what is no longer there, and may take
        // long (a file grown huge): it gives way at once.
        if (watchRunGoing_ && !watchRunSuperseded_) {
            watchRunSuperseded_ = true;
            runs_.stop();
        }
        return changedDuringRun_.start();
    }
    copyInUseRetry_.stop();
    watchRunGoing_ = true;
    // On a white picture with the pen of a new window: the script's own picture, the same for
    // every run of the same bytes and the same as zelva-render's.
    const RunController::Outcome outcome = runLast_();
    watchRunGoing_ = false;
    // The newer save's run follows.
    if (std::exchange(watchRunSuperseded_, false)) return;
    report_(outcome);
}

void WatchRuns::afterRun(const RunController::Outcome& outcome) {
    const bool copyInUse = outcome.failure && outcome.failure->isIo(ioCode::kSharingViolation);
    if (!copyInUse || closed_) {
        copyInUseRetries_ = 0;
    } else if (copyInUseRetries_ < kCopyInUseRetries) {
        ++copyInUseRetries_;
        copyInUseRetry_.start();
    }
}

}  // namespace zelva
