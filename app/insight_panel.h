// InsightPanel: what the window shows of its last run beyond the picture. After each run it
// gathers the run's insight in the background (InsightJob); once there, a run with warnings
// gets the strip at the bottom of the picture (how many, the first one), whose click opens the
// Commands window, as does showCommands(); hovering over a line of the picture shows the
// command that drew it; choosing a command highlights its line. The window owns the panel; the
// panel owns the job and the Commands window.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "app/run_insight.h"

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
    // A run went through: gathers its insight, all of it (the lines for the tooltips
    // included) or the warnings alone, which the run may have found itself (`found`).
    void runEnded(const std::string& script, InsightScope scope = InsightScope::Everything,
                  std::unique_ptr<WarningRun> found = nullptr);
    // Waits for the insight of the last run (nothing when there is none).
    std::shared_ptr<const RunInsight> waitForInsight();

    void showCommands();

signals:
    // The insight of the last run is there.
    void insightReady();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(std::shared_ptr<const RunInsight> insight);

    PictureView& picture_;
    StatusOverlay& strip_;
    QWidget& window_;
    std::unique_ptr<InsightJob> job_;
    std::shared_ptr<const RunInsight> insight_;
    CommandsWindow* commands_ = nullptr;  // made when first shown; a child of the window
};

}  // namespace zelva
