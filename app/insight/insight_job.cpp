#include "app/insight/insight_job.h"

#include <exception>
#include <utility>

#include <QMetaObject>

#include "app/insight/run_failure.h"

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

// A part crosses to the window's thread in `parts_`, under a lock that ThreadSanitizer sees. Qt's
// queue of events has a lock of its own, but in a Qt not built with ThreadSanitizer it is out of
// its sight: a functor or an argument queued from here would look to it like a race with the
// window's thread that reads it, and so would a signal, whose emission here may delete the slots
// that the window's thread disconnected. So the call queued is named, carries nothing, and Qt
// alone makes it.
void InsightJob::post(std::shared_ptr<RunInsight> insight) {
    if (stop_) return;
    {
        const std::lock_guard lock(partsLock_);
        parts_.push_back(std::move(insight));
    }
    QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

// One part a call, as each was queued: a receiver that destroys this job as it takes a part
// leaves the other calls to be dropped with the job.
void InsightJob::deliver() {
    std::shared_ptr<RunInsight> part;
    {
        const std::lock_guard lock(partsLock_);
        if (parts_.empty()) return;
        part = std::move(parts_.front());
        parts_.pop_front();
    }
    emit ready(std::move(part));
}

}  // namespace zelva
