/*
 * Follows a run from its start to its explanation on screen. runEnded starts a job; its insight
 * arrives through the job's signal or through waitForInsight, and both ways end in take, which
 * retires the job, stores the insight and passes it to the Commands window and the strip. Tooltips
 * read the stored insight's line index through an event filter on the picture.
 */
#include "app/insight_panel.h"

#include <utility>

#include <QHelpEvent>
#include <QToolTip>

#include "app/commands_window.h"
#include "app/explained_text.h"
#include "app/insight_job.h"
#include "app/picture_view.h"
#include "app/status_overlay.h"

namespace zelva {

InsightPanel::InsightPanel(PictureView& picture, StatusOverlay& strip, QWidget& window)
    : QObject(&window), picture_(picture), strip_(strip), window_(window) {
    picture_.installEventFilter(this);
    connect(&strip_, &StatusOverlay::clicked, this, &InsightPanel::showCommands);
}

// Defined here because the header only declares InsightJob, and unique_ptr needs the whole type to
// delete it.
InsightPanel::~InsightPanel() = default;

void InsightPanel::runStarted() {
    // Destroying a job still at work stops its thread and waits for it, so this can block briefly.
    job_.reset();
    insight_.reset();
    picture_.setLineMark(std::nullopt);
    if (commands_) commands_->setInsight(nullptr);
}

void InsightPanel::runEnded(const std::string& script, InsightScope scope,
                            std::unique_ptr<WarningRun> found) {
    job_ = std::make_unique<InsightJob>(script, scope, picture_.picture().size(), std::move(found));
    // Only the job of the last run speaks: one that was waited for may still have its signal
    // queued.
    connect(job_.get(), &InsightJob::ready, this,
            [this, job = job_.get()](std::shared_ptr<const RunInsight> insight) {
                if (job_.get() == job) take(std::move(insight));
            });
}

std::shared_ptr<const RunInsight> InsightPanel::waitForInsight() {
    // Once taken, the job is gone, so a second call returns the stored insight without waiting.
    if (job_) take(job_->wait());
    return insight_;
}

void InsightPanel::take(std::shared_ptr<const RunInsight> insight) {
    // Not deleted at once: this may be the job's own signal.
    if (job_) {
        // Releasing also empties job_, so a ready() still queued from this job no longer matches
        // in runEnded's check and is not taken twice.
        InsightJob* done = job_.release();
        done->setParent(this);  // should the event loop not come round to it first
        done->deleteLater();
    }
    insight_ = std::move(insight);
    if (commands_) commands_->setInsight(insight_);
    // A failure or a step's note says more than the warnings of the run before.
    const bool stripTaken = strip_.isVisible() && strip_.tone() != StatusOverlay::Tone::Warning;
    if (insight_ && insight_->warningCount > 0 && !stripTaken && !insight_->warnings.empty()) {
        const Warning& first = insight_->warnings.front();
        strip_.showWarning(
            tr("Warnings: %1; the first, at %2: %3. Click for the commands.")
                .arg(insight_->warningCount)
                .arg(ExplainedText::place(first.place), ExplainedText::warning(first)));
    }
    emit insightReady();
}

void InsightPanel::showCommands() {
    if (!commands_) {
        commands_ = new CommandsWindow(&window_);
        connect(commands_, &CommandsWindow::lineChosen, &picture_, &PictureView::setLineMark);
        // A window made late gets the insight already there; later ones reach it through take and
        // runStarted.
        commands_->setInsight(insight_);
    }
    commands_->show();
    commands_->raise();
    commands_->activateWindow();
}

bool InsightPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &picture_ || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<IndexedLine> command =
        insight_ && insight_->lines ? insight_->lines->at(help->pos()) : std::nullopt;
    if (command) {
        QToolTip::showText(help->globalPos(), ExplainedText::summary(*command), &picture_);
    } else {
        QToolTip::hideText();
        // With no line under the mouse, ignoring the event tells Qt that no tip was shown, while
        // returning true still keeps it from the picture's own handler.
        event->ignore();
    }
    return true;
}

}  // namespace zelva
