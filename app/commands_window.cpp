/*
 * Shows the commands of a script's run as table rows under a summary, and reports the drawn line
 * that belongs to the chosen row. setInsight() hands over to showStatus() when there is nothing to
 * list; otherwise it keeps the insight and gives the model the address of its list. The model
 * copies nothing: it words each cell through ExplainedText when the view asks. A choice goes the
 * other way, from the table through rowChosen() into the same list and out as lineChosen(). Since
 * insight_ holds the list the model points into, the two have to change together.
 */
#include "app/commands_window.h"

#include <utility>

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/explained_text.h"

namespace zelva {

// The listed commands as a table; the rows are made as the view asks for them.
class CommandListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The order here is the order on screen. A new column goes before ColumnCount and needs a case
    // in both data() and headerData(), or it stays blank.
    enum Column { Number, Place, Bytes, Numbers, Effect, Warnings, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Takes the list by address, so its owner must keep it in place while it is shown; null
    // empties the table. The reset makes the view drop its old indexes, which could lie past the
    // end of a shorter list.
    void setCommands(const std::vector<ExplainedCommand>* commands) {
        beginResetModel();
        commands_ = commands;
        endResetModel();
    }

    // A flat table has nothing below its cells, so a valid parent gets 0.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !commands_ ? 0 : static_cast<int>(commands_->size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!commands_ || !index.isValid()) return {};
        const ExplainedCommand& command = (*commands_)[static_cast<std::size_t>(index.row())];
        if (role == Qt::BackgroundRole && !command.warnings.empty()) return QColor(255, 243, 196);
        // The tooltip repeats the cell's text, so that a cell cut short by its column can still be
        // read in full.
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
            // The headers use the window's tr(), so their translations stand under CommandsWindow
            // and not under the model's own class.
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
    const std::vector<ExplainedCommand>* commands_ = nullptr;
};

CommandsWindow::CommandsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      summary_(new QLabel(this)),
      table_(new QTableView(this)),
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    // setModel() gives the table a new selection model, so this connection must follow it.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CommandsWindow::rowChosen);
    resize(760, 420);
    showStatus(tr("No script has run yet."));
}

CommandsWindow::~CommandsWindow() = default;

void CommandsWindow::showStatus(const QString& text) {
    insight_.reset();
    model_->setCommands(nullptr);
    summary_->setText(text);
}

void CommandsWindow::setInsight(std::shared_ptr<const RunInsight> insight) {
    if (!insight) return showStatus(tr("No script has run yet."));
    if (insight->missing != RunInsight::Missing::Nothing) return showStatus(missingText(*insight));
    insight_ = std::move(insight);
    model_->setCommands(&insight_->listed);
    QString text;
    // While the explaining goes on only the warnings are counted out to the user; the number of
    // commands waits for the complete insight.
    if (!insight_->complete) {
        text = tr("Explaining the script... %1 warnings.").arg(insight_->warningCount);
    } else {
        text =
            tr("%1 commands, %2 warnings.").arg(insight_->commandCount).arg(insight_->warningCount);
    }
    // With 12 commands counted and 10 in the list, this adds "The first 10 are listed."
    if (insight_->commandCount > insight_->listed.size())
        text += QLatin1Char(' ') + tr("The first %1 are listed.").arg(insight_->listed.size());
    for (const Warning& warning : insight_->runWarnings)
        text += QLatin1Char('\n') + ExplainedText::warning(warning);
    summary_->setText(text);
    table_->resizeColumnsToContents();
}

void CommandsWindow::rowChosen() {
    // The row is -1 when no cell is current. That, like a command that drew nothing, is reported
    // as an empty line, so that a listener can drop the mark of the earlier choice.
    const int row = table_->currentIndex().row();
    if (!insight_ || row < 0 || static_cast<std::size_t>(row) >= insight_->listed.size())
        return emit lineChosen(std::nullopt);
    const ExplainedCommand& command = insight_->listed[static_cast<std::size_t>(row)];
    if (!command.line) return emit lineChosen(std::nullopt);
    const DrawnLine& line = *command.line;
    emit lineChosen(
        LineMark{{line.fromX, line.fromY}, {line.toX, line.toY}, command.after.penWidth});
}

}  // namespace zelva

#include "commands_window.moc"
