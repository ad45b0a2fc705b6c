// InsightJob: gathers a RunInsight (run_insight.h) for a script in a thread of its own, after the
// run, so that the window answers meanwhile and the run itself paid nothing. ready() comes in
// the thread that made the job, with nothing when the script could not be read again.
// Destroying the job stops the gathering and waits for it, which takes at most one buffer of
// the script.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <QObject>
#include <QSize>

#include "app/run_insight.h"

namespace zelva {

class InsightJob : public QObject {
    Q_OBJECT

public:
    // `found`: the warnings the run found itself, if it did.
    InsightJob(std::string script, InsightScope scope, QSize pictureSize,
               std::unique_ptr<WarningRun> found = nullptr, QObject* parent = nullptr);
    ~InsightJob() override;

    // Waits for the gathering and gives what it found, at once, without waiting for ready().
    std::shared_ptr<const RunInsight> wait();

signals:
    void ready(std::shared_ptr<const RunInsight> insight);

private:
    std::atomic<bool> stop_{false};
    std::shared_ptr<const RunInsight> result_;  // written by the thread before it ends
    std::thread thread_;
};

}  // namespace zelva
