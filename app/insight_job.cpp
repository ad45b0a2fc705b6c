#include "app/insight_job.h"

#include <exception>
#include <utility>

#include <QMetaObject>

namespace zelva {

InsightJob::InsightJob(std::string script, InsightScope scope, QSize pictureSize,
                       std::unique_ptr<WarningRun> warnings, QObject* parent)
    : QObject(parent) {
    thread_ = std::thread(
        [this, script = std::move(script), scope, pictureSize, warnings = std::move(warnings)] {
            std::shared_ptr<const RunInsight> found;
            try {
                found = std::make_shared<const RunInsight>(
                    gatherInsight(script, scope, pictureSize, stop_, warnings.get()));
            } catch (const std::exception&) {
                // Changed or gone since the run, out of memory, stopped: the run's own outcome
                // stands, without the insight.
            }
            result_ = found;
            if (stop_) return;
            // Queued: the job may be gone by the time the window's thread gets to it.
            QMetaObject::invokeMethod(
                this, [this, found] { emit ready(found); }, Qt::QueuedConnection);
        });
}

InsightJob::~InsightJob() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const RunInsight> InsightJob::wait() {
    if (thread_.joinable()) thread_.join();
    return result_;
}

}  // namespace zelva
