// CommandsWindow: the explained listing of the last run in a window of its own: one row per
// command (place, bytes as written, numbers, effect, warnings), the rows with warnings marked,
// and above them how many commands and warnings the run had (only the first
// RunInsight::kMostListed commands are listed), or why it has none. Below the rows, the chosen
// command in full: its bytes, what it did and each of its warnings on a line of its own.
// Choosing a row emits lineChosen() with the line that command drew, or nothing when it drew
// none. At its first size every column that matters is in view. The window keeps the insight
// it shows.
#pragma once

#include <memory>
#include <optional>

#include <QWidget>

#include "app/insight/run_insight.h"
#include "app/view/picture_marks.h"

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace zelva {

inline constexpr char kCommandsWindowName[] = "commandsWindow";
inline constexpr char kCommandsTableName[] = "commandsTable";
inline constexpr char kCommandDetailName[] = "commandDetail";

class CommandListModel;

class CommandsWindow : public QWidget {
    Q_OBJECT

public:
    explicit CommandsWindow(QWidget* parent);
    ~CommandsWindow() override;

    // What to show: the commands listed, or why there are none.
    void setInsight(std::shared_ptr<const RunInsight> insight);
    // No commands for now, and why ("The script is running...").
    void showStatus(const QString& text);
    // Chooses the first command listed with a warning, now or, while the commands are still
    // to come, once they are there.
    void chooseFirstWarned();

signals:
    void lineChosen(const std::optional<LineMark>& line);

private:
    void rowChosen();
    // Chooses the first warned row, if there is one listed; whether there was.
    bool chooseFirstWarnedNow();

    QLabel* summary_;
    QTableView* table_;
    QPlainTextEdit* detail_;
    bool firstWarnedWanted_ = false;
    CommandListModel* model_;
    std::shared_ptr<const RunInsight> insight_;
};

}  // namespace zelva
