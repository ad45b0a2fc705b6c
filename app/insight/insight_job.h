// InsightJob: gathers the RunInsight of a run (gatherInsight) in a thread of its own, after the
// run, so that the window answers meanwhile and the run itself paid nothing. ready() comes in the
// thread that made the job, once for each part gatherInsight hands over; when the run's files
// cannot be read again, with a RunInsight that says so. A stopped job says nothing more and ends
// soon (between two commands or buffers); nobody waits for it: finished() tells when it has, and
// destroying a job stops it and waits for its end, which only the program's end should need.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <QObject>
#include <QSize>

#include "app/insight/run_insight.h"

namespace zelva {

class InsightJob : public QObject {
    Q_OBJECT

public:
    // `kept`: the passes of the run, with what they kept of it.
    InsightJob(std::unique_ptr<WarningRun> kept, InsightScope scope, QSize pictureSize,
               QObject* parent = nullptr);
    ~InsightJob() override;

    void stop() { stop_ = true; }
    bool finished() const { return finished_.load(std::memory_order_acquire); }

signals:
    void ready(std::shared_ptr<RunInsight> insight);

private:
    void post(std::shared_ptr<RunInsight> insight);
    // Queued by name from the job's thread, once for each part it adds to `parts_`.
    Q_INVOKABLE void deliver();

    std::mutex partsLock_;
    std::deque<std::shared_ptr<RunInsight>> parts_;  // guarded by partsLock_
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace zelva
