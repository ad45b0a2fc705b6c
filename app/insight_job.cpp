#include "app/insight_job.h"

#include <exception>
#include <utility>

#include <QMetaObject>

#include "app/run_failure.h"

namespace zelva {

InsightJob::InsightJob(std::unique_ptr<WarningRun> kept, InsightScope scope, QSize pictureSize,
                       QObject* parent)
    : QObject(parent) {
    thread_ = std::thread([this, kept = std::move(kept), scope, pictureSize]() mutable {
        try {
            gatherInsight(
                *kept, scope, pictureSize, stop_,
                [this](std::shared_ptr<RunInsight> insight) { post(std::move(insight)); });
        } catch (const RunCancelled&) {
        } catch (...) {
            // Gone, unreadable, out of memory: the run's own outcome stands, without the rest.
            post(missingInsight(RunInsight::Missing::Unreadable,
                                RunFailure::of(std::current_exception()).text()));
        }
        kept.reset();  // its files closed here, not on the window's thread
        finished_.store(true, std::memory_order_release);
    });
}

InsightJob::~InsightJob() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void InsightJob::post(std::shared_ptr<RunInsight> insight) {
    if (stop_) return;
    // Queued to this object, which outlives the thread: the window's thread gets it in turn.
    QMetaObject::invokeMethod(
        this, [this, insight = std::move(insight)] { emit ready(insight); }, Qt::QueuedConnection);
}

}  // namespace zelva
