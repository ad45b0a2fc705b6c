/*
 * Shows a run's commands as table rows with a summary above and the chosen command in full below.
 * setInsight() keeps the insight, points the model at its list, and writes the summary; with
 * nothing to list it leaves the work to showStatus(). Each change of current row, by the user or
 * by the window itself, goes through rowChosen(), which fills the lower pane and emits
 * lineChosen(). A wish to see the first warned command may come before the commands do:
 * firstWarnedWanted_ keeps it, and each listing that arrives tries it again until it is settled.
 */
#include "app/insight/commands_window.h"

#include <algorithm>
#include <utility>

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/insight/explained_text.h"

namespace zelva {

namespace {

// The columns that could grow long give up their room beyond this, elided: the effect, the
// warnings and the chosen command's detail stay in view.
constexpr int kMostBytesWidth = 180;
constexpr int kMostEffectWidth = 460;

// A command in full, for the pane below the rows.
QString detailOf(const ExplainedCommand& command) {
    // A copy, because the warnings are taken out before summary() sees the command: they follow
    // below, each on its own line, and would otherwise risk being told twice.
    ExplainedCommand alone = command;
    alone.warnings.clear();
    QStringList lines{ExplainedText::summary(alone)};
    for (const Warning& warning : command.warnings) {
        lines << CommandsWindow::tr("%1: warning: %2")
                     .arg(ExplainedText::place(warning.place), ExplainedText::warning(warning));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The listed commands as a table; the rows are made as the view asks for them.
class CommandListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // These values are also the column numbers that setInsight() uses to limit widths, so the
    // order here must stay the order on screen.
    enum Column { Number, Place, Bytes, Numbers, Effect, Warnings, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The list stays the caller's and must outlive its stay here. Everything the view remembers
    // about the old rows, the current one included, is dropped by the reset.
    void setCommands(const std::vector<ExplainedCommand>* commands) {
        beginResetModel();
        commands_ = commands;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !commands_ ? 0 : static_cast<int>(commands_->size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // Without a list there are no rows, but an index check alone would not guard the lookup
        // below, which does not test its range.
        if (!commands_ || !index.isValid()) return {};
        const ExplainedCommand& command = (*commands_)[static_cast<std::size_t>(index.row())];
        // Rows without warnings go on to the next check, which returns an empty value, and so keep
        // the view's usual background.
        if (role == Qt::BackgroundRole && !command.warnings.empty()) return QColor(255, 243, 196);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        switch (index.column()) {
            case Number: return QVariant::fromValue(command.index);
            case Place: return ExplainedText::place(command.trigger);
            case Bytes: return ExplainedText::bytes(command);
            case Numbers: return ExplainedText::numbers(command);
            case Effect: return ExplainedText::effect(command);
            case Warnings: {
                QStringList texts;
                for (const Warning& warning : command.warnings) {
                    texts << ExplainedText::place(warning.place) + QStringLiteral(": ") +
                                 ExplainedText::warning(warning) + ExplainedText::notes(warning);
                }
                return texts.join(QStringLiteral("; "));
            }
            default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        switch (section) {
            case Number: return CommandsWindow::tr("#");
            case Place: return CommandsWindow::tr("Line:column");
            case Bytes: return CommandsWindow::tr("Bytes");
            case Numbers: return CommandsWindow::tr("Numbers");
            case Effect: return CommandsWindow::tr("Effect");
            case Warnings: return CommandsWindow::tr("Warnings");
            default: return {};
        }
    }

private:
    // Not owned: it points into the insight that the window holds, and null stands for an empty
    // table.
    const std::vector<ExplainedCommand>* commands_ = nullptr;
};

CommandsWindow::CommandsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      summary_(new QLabel(this)),
      table_(new QTableView(this)),
      detail_(new QPlainTextEdit(this)),
      model_(new CommandListModel(this)) {
    setObjectName(QLatin1String(kCommandsWindowName));
    setWindowTitle(tr("Commands"));
    table_->setObjectName(QLatin1String(kCommandsTableName));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Rows of one line each, of the same height: a long listing scrolls without measuring.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setWordWrap(false);
    summary_->setWordWrap(true);
    detail_->setObjectName(QLatin1String(kCommandDetailName));
    detail_->setReadOnly(true);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table_);
    split->addWidget(detail_);
    // Room gained or lost in height is shared 3 to 1 between the rows and the pane.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(split);
    // Must come after setModel(), which replaces the selection model; a connection to an earlier
    // one would report nothing about these rows.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CommandsWindow::rowChosen);
    resize(1000, 560);
    showStatus(tr("No script has run yet."));
}

CommandsWindow::~CommandsWindow() = default;

// Leaves firstWarnedWanted_ as it is, so a wish made before or during a run outlives the status
// texts shown until the commands arrive.
void CommandsWindow::showStatus(const QString& text) {
    insight_.reset();
    model_->setCommands(nullptr);
    summary_->setText(text);
    // The reset of the model clears the current row without a signal, so rowChosen() does not run
    // and the pane has to be emptied here.
    detail_->clear();
}

void CommandsWindow::chooseFirstWarned() { firstWarnedWanted_ = !chooseFirstWarnedNow(); }

// True means that the wish is settled, not that a row was chosen: a complete listing without a
// warned command also gives true. False, with no insight yet or an incomplete one, tells the
// callers to try again later.
bool CommandsWindow::chooseFirstWarnedNow() {
    if (!insight_) return false;
    const auto& listed = insight_->listed;
    const auto first = std::find_if(listed.begin(), listed.end(),
                                    [](const auto& command) { return !command.warnings.empty(); });
    // The warnings may all be past the listed commands, or about the whole run: nothing to
    // choose, once the listing is complete.
    if (first == listed.end()) return insight_->complete;
    const QModelIndex row = model_->index(static_cast<int>(first - listed.begin()), 0);
    // If this changes the current row, rowChosen() runs within the call, so the pane and the
    // marked line follow as they do for a click. For a first warning at position 7 of the list,
    // the row is 7.
    table_->setCurrentIndex(row);
    table_->scrollTo(row, QAbstractItemView::PositionAtCenter);
    return true;
}

void CommandsWindow::setInsight(std::shared_ptr<const RunInsight> insight) {
    if (!insight) return showStatus(tr("No script has run yet."));
    if (insight->missing != RunInsight::Missing::Nothing) return showStatus(missingText(*insight));
    insight_ = std::move(insight);
    model_->setCommands(&insight_->listed);
    QString text;
    if (!insight_->complete) {
        text = tr("Explaining the script... %1 warnings.").arg(insight_->warningCount);
    } else {
        text =
            tr("%1 commands, %2 warnings.").arg(insight_->commandCount).arg(insight_->warningCount);
    }
    // The list may hold fewer commands than were counted: 12 counted and 10 listed add "The first
    // 10 are listed."
    if (insight_->commandCount > insight_->listed.size())
        text += QLatin1Char(' ') + tr("The first %1 are listed.").arg(insight_->listed.size());
    for (const Warning& warning : insight_->runWarnings)
        text += QLatin1Char('\n') + ExplainedText::warning(warning);
    summary_->setText(text);
    detail_->clear();
    table_->resizeColumnsToContents();
    // The limits come after the fitting, which would undo them. They only narrow: an effect column
    // fitted to 700 is cut to 460, one fitted to 300 stays. The last column stretches into the
    // room left over.
    table_->setColumnWidth(CommandListModel::Bytes,
                           std::min(table_->columnWidth(CommandListModel::Bytes), kMostBytesWidth));
    table_->setColumnWidth(
        CommandListModel::Effect,
        std::min(table_->columnWidth(CommandListModel::Effect), kMostEffectWidth));
    // Has to stay last: the choice fills the pane through rowChosen(), and the clear() above would
    // empty it again. An incomplete listing with no warned command yet leaves the wish standing
    // for the next one.
    if (firstWarnedWanted_) firstWarnedWanted_ = !chooseFirstWarnedNow();
}

void CommandsWindow::rowChosen() {
    const int row = table_->currentIndex().row();
    // With no current cell the row is -1; pane and line are then both cleared, so nothing of an
    // earlier choice remains.
    if (!insight_ || row < 0 || static_cast<std::size_t>(row) >= insight_->listed.size()) {
        detail_->clear();
        return emit lineChosen(std::nullopt);
    }
    const ExplainedCommand& command = insight_->listed[static_cast<std::size_t>(row)];
    // Filled before the line is looked at, since a command that drew nothing, such as a turn,
    // still has its details to show.
    detail_->setPlainText(detailOf(command));
    if (!command.line) return emit lineChosen(std::nullopt);
    const DrawnLine& line = *command.line;
    emit lineChosen(
        LineMark{{line.fromX, line.fromY}, {line.toX, line.toY}, command.after.penWidth});
}

}  // namespace zelva

#include "commands_window.moc"
