// InsightPanel: what the window shows of its last run beyond the picture. After each run that
// went through it gathers the run's insight in the background (InsightJob); once there, a run
// with warnings gets the strip at the bottom of the picture (how many, the first one), whose
// click opens the Commands window, as does showCommands(); hovering over a line of the picture
// shows the command that drew it; choosing a command highlights its line. Steps hand over the
// insight they gathered themselves (show()). A run that failed or was stopped has none, and the
// Commands window says why. The panel never waits for a job: a newer run stops the job of the
// one before, which ends on its own. The window owns the panel; the panel owns the jobs and the
// Commands window.
#pragma once

#include <memory>
#include <vector>

#include <QObject>

#include "app/insight/run_insight.h"

namespace zelva {

class CommandsWindow;
class InsightJob;
class PictureView;
class StatusOverlay;

class InsightPanel : public QObject {
    Q_OBJECT

public:
    InsightPanel(PictureView& picture, StatusOverlay& strip, QWidget& window);
    ~InsightPanel() override;

    // A run begins: what was known of the last one no longer holds.
    void runStarted();
    // A run went through: explains what `kept` kept of it, all of it (the lines for the
    // tooltips included) or the warnings alone.
    void runEnded(std::unique_ptr<WarningRun> kept, InsightScope scope);
    // A run failed (`failure` as shown) or was stopped (an empty `failure`): nothing to explain.
    void runUnexplained(RunInsight::Missing why, const QString& failure = {});
    // The insight gathered otherwise (by steps).
    void show(std::shared_ptr<RunInsight> insight);
    // Stops the gathering, if any: the window is closing.
    void stop();
    // The picture was cleared: no line is left to name or highlight.
    void forgetLines();

    // For unattended runs and tests: lets the event loop run until the last run's insight is
    // complete (or there will be none), and gives it.
    std::shared_ptr<const RunInsight> waitForInsight();

    void showCommands();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps `insight`, its lines apart, and shows what it tells.
    void take(std::shared_ptr<RunInsight> insight);
    // The strip: how many warnings, and `first` with its advice; the tooltip all of it.
    void showFirstWarning(const Warning& first);
    // The current job goes, stopped, to end on its own.
    void retireJob();

    PictureView& picture_;
    StatusOverlay& strip_;
    QWidget& window_;
    std::unique_ptr<InsightJob> job_;
    std::vector<std::unique_ptr<InsightJob>> retired_;
    std::shared_ptr<const RunInsight> insight_;
    // The insight's lines, for the tooltips, until the picture is cleared.
    std::unique_ptr<LineIndex> lines_;
    CommandsWindow* commands_ = nullptr;  // made when first shown; a child of the window
};

}  // namespace zelva
