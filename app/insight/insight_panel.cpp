#include "app/insight/insight_panel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "app/insight/commands_window.h"
#include "app/insight/explained_text.h"
#include "app/insight/insight_job.h"
#include "app/view/picture_view.h"
#include "app/view/status_overlay.h"

namespace zelva {

InsightPanel::InsightPanel(PictureView& picture, StatusOverlay& strip, QWidget& window)
    : QObject(&window), picture_(picture), strip_(strip), window_(window) {
    picture_.installEventFilter(this);
    // The strip names the first warning: its click shows that warning's command.
    connect(&strip_, &StatusOverlay::clicked, this, [this] {
        showCommands();
        commands_->chooseFirstWarned();
    });
}

// Only now, as the program ends, are the jobs waited for; each was stopped and ends soon.
InsightPanel::~InsightPanel() {
    if (job_) job_->stop();
    for (auto& job : retired_) job->stop();
}

void InsightPanel::runStarted() {
    retireJob();
    insight_.reset();
    lines_.reset();
    picture_.setLineMark(std::nullopt);
    if (commands_) commands_->showStatus(CommandsWindow::tr("The script is running..."));
}

void InsightPanel::runEnded(std::unique_ptr<WarningRun> kept, InsightScope scope) {
    retireJob();
    job_ = std::make_unique<InsightJob>(std::move(kept), scope, picture_.picture().size());
    // Only the job of the last run speaks: one retired may still have its signal queued.
    connect(job_.get(), &InsightJob::ready, this,
            [this, job = job_.get()](std::shared_ptr<RunInsight> insight) {
                if (job_.get() == job) take(std::move(insight));
            });
    if (commands_) commands_->showStatus(CommandsWindow::tr("Explaining the script..."));
}

void InsightPanel::runUnexplained(RunInsight::Missing why, const QString& failure) {
    retireJob();
    take(missingInsight(why, failure));
}

void InsightPanel::show(std::shared_ptr<RunInsight> insight) {
    retireJob();
    take(std::move(insight));
}

void InsightPanel::stop() { retireJob(); }

void InsightPanel::forgetLines() {
    lines_.reset();
    picture_.setLineMark(std::nullopt);
    QToolTip::hideText();
}

void InsightPanel::retireJob() {
    if (job_) {
        job_->stop();
        job_->disconnect(this);
        retired_.push_back(std::move(job_));
    }
    // Those that have ended go; destroying one that has ended waits for nothing.
    std::erase_if(retired_, [](const auto& job) { return job->finished(); });
}

std::shared_ptr<const RunInsight> InsightPanel::waitForInsight() {
    while (job_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return insight_;
}

void InsightPanel::take(std::shared_ptr<RunInsight> insight) {
    if (insight->complete) retireJob();  // it has said all it had to say
    lines_ = std::move(insight->lines);
    insight_ = std::move(insight);
    if (commands_) commands_->setInsight(insight_);
    // A failure or a step's note says more than the warnings of the run before.
    const bool stripTaken = strip_.isVisible() && strip_.tone() != StatusOverlay::Tone::Warning;
    if (stripTaken) return;
    const bool changedSince = insight_->missing == RunInsight::Missing::ScriptChanged ||
                              insight_->missing == RunInsight::Missing::Unreadable;
    if (changedSince) return strip_.showNote(missingText(*insight_));
    if (insight_->warningCount > 0 && !insight_->warnings.empty()) {
        // The first as they are shown, except that nothing drawn, said at the script's start,
        // gives way to any warning that may say why.
        const auto& warnings = insight_->warnings;
        const auto slip = std::find_if(warnings.begin(), warnings.end(), [](const Warning& each) {
            return each.kind != WarningKind::NothingDrawn;
        });
        const Warning& first = slip != warnings.end() ? *slip : warnings.front();
        showFirstWarning(first);
    }
}

void InsightPanel::showFirstWarning(const Warning& first) {
    // The warning's words go where the stand-in is, so that the strip knows which of them may
    // be shortened: the description, never the advice after it.
    const QString standIn(QChar::ObjectReplacementCharacter);
    QString text = tr("Warnings: %1; the first, at %2: %3. Click for the commands.")
                       .arg(insight_->warningCount)
                       .arg(ExplainedText::place(first.place), standIn);
    const qsizetype at = text.indexOf(standIn);
    if (at < 0) return strip_.showWarning(text);  // a translation that leaves the warning out
    const ExplainedText::WarningParts parts = ExplainedText::warningParts(first);
    const QString words = parts.description + parts.advice;
    text.replace(at, 1, words);
    // Advice that asks ("did you mean ...?") ends its sentence itself.
    const qsizetype after = at + words.size();
    if (words.endsWith(QLatin1Char('?')) && text.mid(after, 1) == QLatin1String("."))
        text.remove(after, 1);
    const QString details = QStringLiteral("%1: %2%3")
                                .arg(ExplainedText::place(first.place),
                                     ExplainedText::warning(first), ExplainedText::notes(first));
    strip_.showWarning(text, at, parts.description.size(), details);
}

void InsightPanel::showCommands() {
    if (!commands_) {
        commands_ = new CommandsWindow(&window_);
        connect(commands_, &CommandsWindow::lineChosen, &picture_, &PictureView::setLineMark);
        if (insight_) {
            commands_->setInsight(insight_);
        } else if (job_) {
            commands_->showStatus(CommandsWindow::tr("Explaining the script..."));
        }
    }
    commands_->show();
    commands_->raise();
    commands_->activateWindow();
}

bool InsightPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &picture_ || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<IndexedLine> command = lines_ ? lines_->at(help->pos()) : std::nullopt;
    if (command) {
        QToolTip::showText(help->globalPos(), ExplainedText::summary(*command), &picture_);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

}  // namespace zelva
