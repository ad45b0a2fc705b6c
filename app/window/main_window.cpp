#include "app/window/main_window.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include "app/insight/explained_text.h"
#include "app/insight/insight_panel.h"
#include "app/runs/run_controller.h"
#include "app/runs/watch_runs.h"
#include "app/view/picture_view.h"
#include "app/view/status_overlay.h"
#include "app/window/application_title.h"
#include "app/window/dropped_script.h"
#include "app/window/language_help.h"
#include "app/window/picture_save_dialog.h"
#include "app/window/program_icon.h"
#include "app/window/step_controls.h"
#include "canvas/picture_file.h"
#include "runner/files/file_name.h"
#include "runner/files/io_error.h"
#include "runner/files/long_name.h"

namespace zelva {

namespace {

constexpr QPoint kWindowPosition{0, 0};
constexpr QRect kRunButtonBounds{288, 8, 75, 25};
// The speeds of Run slowly, in commands a second: from one a person can follow while talking
// about it to one that shows a drawing take shape. A text each, so that each reads well in
// every language.
struct SlowPace {
    int speed;
    const char* text;
};
constexpr SlowPace kSlowPaces[] = {
    {1, QT_TRANSLATE_NOOP("zelva::MainWindow", "1 command a second")},
    {3, QT_TRANSLATE_NOOP("zelva::MainWindow", "3 commands a second")},
    {10, QT_TRANSLATE_NOOP("zelva::MainWindow", "10 commands a second")},
    {30, QT_TRANSLATE_NOOP("zelva::MainWindow", "30 commands a second")},
};

// The user's choices that outlive the window, in ~/.config/zelva/zelva.conf (in a test, where
// the test has Qt put them).
constexpr char kShowTurtleKey[] = "window/showTurtle";
constexpr char kSlowPaceKey[] = "window/slowPace";
std::unique_ptr<QSettings> userSettings() {
    return std::make_unique<QSettings>(QStringLiteral("zelva"), QStringLiteral("zelva"));
}

// A key as the user's desktop writes it: "F10", "Ctrl+O".
QString keyName(const QKeySequence& key) { return key.toString(QKeySequence::NativeText); }

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      pictureView_(new PictureView(this)),
      runButton_(new QPushButton(QStringLiteral("Spustit"), this)),
      overlay_(new StatusOverlay(this)),
      scripts_(*this),
      examples_(ExampleShelf::forThisProgram()),
      insight_(new InsightPanel(*pictureView_, *overlay_, *this)),
      runs_(new RunController(*pictureView_, *overlay_, *insight_, this)),
      watch_(new WatchRuns(
          *runs_, *overlay_, [this] { return runLastScript(true); },
          [this](const RunController::Outcome& outcome) { report(outcome); }, this)) {
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(programIcon());
    // Tahoma 8 where it exists; elsewhere the desktop's own font reads better than a stand-in.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        setFont(QFont(QStringLiteral("Tahoma"), 8));
    setAcceptDrops(true);
    move(kWindowPosition);
    resize(kClientSize);

    // The picture fills the window, under the button and the strip.
    pictureView_->lower();
    connect(pictureView_, &PictureView::pictureCannotGrow, overlay_,
            [this] { overlay_->showMessage(QStringLiteral("Out of memory.")); });

    runButton_->setObjectName(QLatin1String(kRunButtonName));
    runButton_->setGeometry(kRunButtonBounds);
    connect(runButton_, &QPushButton::clicked, this, &MainWindow::runFromDialog);
    // The key every program opens a file with; the button shows the same dialog.
    runButton_->setShortcut(Qt::CTRL | Qt::Key_O);

    connect(runs_, &RunController::stateChanged, this, &MainWindow::updateActions);
    connect(runs_, &RunController::failed, this, [this](const RunFailure& failure) {
        report(RunController::Outcome{failure, false});
    });
    connect(runs_, &RunController::closeReady, this, &QWidget::close);
    createActions();
    createStepControls();
    describeKeys();
}

PictureSaveDialog& MainWindow::saveDialog() {
    if (!saveDialog_) saveDialog_ = new PictureSaveDialog(this);
    return *saveDialog_;
}

MainWindow::~MainWindow() = default;

void MainWindow::runFromDialog() {
    const RunController::Outcome outcome = runWith({});
    // A window closed during its run has no one left to tell.
    if (!outcome.failure || !isVisible()) return;
    showFailure(outcome.failure->text());
}

std::optional<QString> MainWindow::runScriptFile(const std::string& name) {
    return failureText(runWith([chosen = absoluteName(name)](const std::string&) {
        return std::optional<std::string>(chosen);
    }));
}

void MainWindow::openScript(const std::string& name) {
    report(runWith([chosen = absoluteName(name)](const std::string&) {
        return std::optional<std::string>(chosen);
    }));
}

RunController::Outcome MainWindow::runLastScript(bool fresh) {
    scripts_.enterFolderOfLast();
    // As a cancelled dialog: the last chosen script again, or "I/O error 102." before any.
    return runWith([](const std::string&) { return std::optional<std::string>(); }, fresh);
}

std::optional<QString> MainWindow::failureText(const RunController::Outcome& outcome) {
    if (!outcome.failure) return std::nullopt;
    return outcome.failure->text();
}

void MainWindow::report(const RunController::Outcome& outcome) {
    emit runFinished();
    if (isWatching()) watch_->afterRun(outcome);
    if (!outcome.failure) return;
    const QString text = outcome.failure->text();
    // A box would hold up the watch: the next save, which may fix the script, could not run.
    if (isWatching()) return overlay_->showMessage(text);
    showFailure(text);
}

void MainWindow::showFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> MainWindow::runCommand() { return failureText(runWith({})); }

bool MainWindow::isRunning() const { return runs_->isBusy(); }

bool MainWindow::isStepping() const { return runs_->isStepping(); }

void MainWindow::setInsightScope(InsightScope scope) { runs_->setInsightScope(scope); }

RunController::Outcome MainWindow::runWith(const ScriptChooser& choice, bool fresh) {
    return runs_->run(
        [this, &choice] {
            chooseScript(choice);
            return scripts_.last();
        },
        fresh);
}

void MainWindow::setScriptChooser(ScriptChooser chooser) {
    scripts_.setChooser(std::move(chooser));
}

const QImage& MainWindow::picture() { return pictureView_->picture(); }

void MainWindow::chooseScript(const ScriptChooser& choice) {
    const bool confirmed = scripts_.choose(choice);
    // The run's outcome will speak for itself; an old failure's message would mislead.
    overlay_->clearMessage();
    if (confirmed && isWatching()) watch_->watch(scripts_.last());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Nothing runs after a close, not even a save that came just before it.
    closing_ = true;
    watch_->close();
    if (runs_->requestClose()) return QWidget::closeEvent(event);
    // The run unwinds first (its files closed, an unfinished working copy dropped); the window
    // closes as soon as it has (closeReady).
    event->ignore();
}

void MainWindow::closeWithModals() {
    // First: a run that waits for the dialog is stopped before the dialog hands it a name.
    close();
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close()) break;
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    pictureView_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!isRunning() && droppedScript(*event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<std::string> script = droppedScript(*event->mimeData());
    if (isRunning() || !script) return;
    event->acceptProposedAction();
    // After the drop has ended: the program the file came from is not kept waiting for the run.
    QTimer::singleShot(0, this, [this, name = *script] { openScript(name); });
}

void MainWindow::createActions() {
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto add = [this](const char* name, const QString& text, QKeySequence shortcut) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        addAction(action);
        return action;
    };
    runAgainAction_ = add(kRunAgainActionName, tr("Run again"), Qt::Key_F5);
    connect(runAgainAction_, &QAction::triggered, this, &MainWindow::runAgain);
    stepAction_ = add(kStepActionName, tr("Step"), Qt::Key_F10);
    connect(stepAction_, &QAction::triggered, this, &MainWindow::step);
    slowMenuAction_ = add(kRunSlowlyActionName, tr("Run slowly"), Qt::Key_F8);
    auto* speeds = new QMenu(this);
    const int lastPace = userSettings()->value(QLatin1String(kSlowPaceKey)).toInt();
    for (const auto& [speed, text] : kSlowPaces) {
        QAction* pace = speeds->addAction(tr(text));
        pace->setObjectName(QLatin1String(kRunSlowlyActionName) + QString::number(speed));
        connect(pace, &QAction::triggered, this, [this, speed = speed] { runSlowly(speed); });
        if (speed == lastPace) slowPace_ = speed;
    }
    slowMenuAction_->setMenu(speeds);
    // The key and the strip's button: the entry itself only opens its menu.
    connect(slowMenuAction_, &QAction::triggered, this, [this] { runSlowly(slowPace_); });
    stopAction_ = add(kStopActionName, tr("Stop"), Qt::Key_Escape);
    connect(stopAction_, &QAction::triggered, this, &MainWindow::stopRun);
    watchAction_ = add(kWatchActionName, tr("Run again when the script changes"), {});
    watchAction_->setCheckable(true);
    connect(watchAction_, &QAction::toggled, this,
            [this](bool on) { watch_->setOn(on, scripts_.last()); });
    const auto separate = [this] {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        addAction(separator);
    };
    separate();
    connect(add(kShowCommandsActionName, tr("Show commands"), {}), &QAction::triggered, this,
            &MainWindow::showCommands);
    showTurtleAction_ = add(kShowTurtleActionName, tr("Show the turtle"), {});
    showTurtleAction_->setCheckable(true);
    showTurtleAction_->setChecked(userSettings()->value(QLatin1String(kShowTurtleKey)).toBool());
    runs_->setTurtleShown(showTurtleAction_->isChecked());
    connect(showTurtleAction_, &QAction::toggled, this, [this](bool on) {
        runs_->setTurtleShown(on);
        userSettings()->setValue(QLatin1String(kShowTurtleKey), on);
    });
    separate();
    connect(add(kClearActionName, tr("Clear picture"), Qt::CTRL | Qt::Key_L), &QAction::triggered,
            this, &MainWindow::clearPicture);
    connect(add(kSaveActionName, tr("Save picture as..."), Qt::CTRL | Qt::Key_S),
            &QAction::triggered, this, &MainWindow::savePictureAs);
    separate();
    QAction* examples = add(kExamplesActionName, tr("Examples"), {});
    examplesMenu_ = new QMenu(this);
    examples->setMenu(examplesMenu_);
    // Listed anew each time: examples put in the folder meanwhile are there too.
    connect(examplesMenu_, &QMenu::aboutToShow, this, &MainWindow::fillExamplesMenu);
    fillExamplesMenu();
    connect(add(kHelpActionName, tr("Help"), Qt::Key_F1), &QAction::triggered, this,
            &MainWindow::showHelp);

    updateActions();
}

// Running again and watching need a script: before the first one is chosen they are greyed
// out rather than failing with the error of a cancelled first dialog.
void MainWindow::updateActions() {
    const bool haveScript = !scripts_.last().empty();
    const bool stepping = runs_->isStepping();
    runAgainAction_->setEnabled(haveScript);
    watchAction_->setEnabled(haveScript);
    stepAction_->setEnabled(haveScript);
    slowMenuAction_->setEnabled(haveScript);
    // While a run or a step goes on, the busy application hears Esc itself: the action's
    // shortcut would take the key first, and its event is dropped with the other input.
    stopAction_->setEnabled(stepping && !runs_->isBusy());
    // While a script is stepped, F5 runs the rest of it.
    runAgainAction_->setText(stepping ? tr("Run the rest") : tr("Run again"));
    if (stepControls_) stepControls_->setVisible(haveScript);
}

void MainWindow::createStepControls() {
    stepControls_ = new StepControls({stepAction_, slowMenuAction_, stopAction_}, this);
    overlay_->setControls(stepControls_);
    updateActions();
}

void MainWindow::describeKeys() {
    // From the actions' own shortcuts, so that a changed key is named as it is.
    for (QAction* action : {stepAction_, slowMenuAction_, stopAction_}) {
        action->setToolTip(
            QStringLiteral("%1 (%2)").arg(action->text(), keyName(action->shortcut())));
    }
    QStringList lines{tr("Run a script (%1)").arg(keyName(runButton_->shortcut()))};
    for (QAction* action : {runAgainAction_, stepAction_, slowMenuAction_, stopAction_})
        lines << QStringLiteral("%1: %2").arg(keyName(action->shortcut()), action->text());
    lines << tr("Right-click the picture for more.");
    runButton_->setToolTip(lines.join(QLatin1Char('\n')));
}

void MainWindow::runAgain() {
    if (isRunning()) return;
    if (runs_->isStepping()) return runs_->runRest();
    report(runLastScript(false));
}

void MainWindow::showCommands() { insight_->showCommands(); }

void MainWindow::setExampleShelf(ExampleShelf shelf) {
    examples_ = std::move(shelf);
    fillExamplesMenu();
}

void MainWindow::fillExamplesMenu() {
    examplesMenu_->clear();
    const std::vector<std::string> names = examples_.names();
    for (const std::string& name : names) {
        const QString file = QString::fromStdString(name);
        QAction* entry = examplesMenu_->addAction(file);
        entry->setObjectName(QLatin1String(kExamplesActionName) + u':' + file);
        connect(entry, &QAction::triggered, this, [this, name] { runExample(name); });
    }
    if (!names.empty()) return;
    QAction* none = examplesMenu_->addAction(tr("No examples found"));
    none->setObjectName(QLatin1String(kExamplesActionName) + QStringLiteral(":none"));
    none->setEnabled(false);
}

void MainWindow::showHelp() {
    if (!help_) {
        help_ = new LanguageHelp(this);
        connect(help_, &LanguageHelp::exampleChosen, this,
                [this](const QString& file) { runExample(file.toStdString()); });
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::runExample(const std::string& name) {
    if (isRunning() || closing_) return;
    std::filesystem::path copy;
    try {
        copy = examples_.ownCopy(name);
    } catch (const IoError& error) {
        return showFailure(QString::fromStdString(displayText(error.what())));
    }
    openScript(copy.string());
}

void MainWindow::step() {
    if (isRunning() || closing_ || scripts_.last().empty()) return;
    // As Run again: the last chosen script from its start, where it is now.
    if (!runs_->isStepping()) scripts_.enterFolderOfLast();
    runs_->step(scripts_.last());
}

void MainWindow::runSlowly(int speed) {
    if (isRunning() || closing_ || scripts_.last().empty()) return;
    if (speed != slowPace_) {
        slowPace_ = speed;
        userSettings()->setValue(QLatin1String(kSlowPaceKey), speed);
    }
    if (!runs_->isStepping()) scripts_.enterFolderOfLast();
    runs_->runSlowly(scripts_.last(), speed);
}

void MainWindow::stopRun() { runs_->stop(); }

std::shared_ptr<const RunInsight> MainWindow::waitForInsight() {
    return insight_->waitForInsight();
}

void MainWindow::clearPicture() {
    pictureView_->clear();
    insight_->forgetLines();
}

void MainWindow::savePictureAs() {
    PictureSaveDialog& dialog = saveDialog();
    dialog.suggestFor(scripts_.last());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString fileName = dialog.selectedFiles().front();
    const QImage clientArea = pictureView_->visiblePicture();
    // As zelva-render does: never over the script (the last chosen) or the working copy here.
    try {
        const PictureSaved saved =
            savePicture(clientArea, pictureView_->canvas(), fileName, scripts_.last());
        if (saved == PictureSaved::SvgOfPixels) {
            overlay_->showNote(tr("This SVG holds the picture's pixels, not its lines: more than "
                                  "%L1 lines were drawn since the picture was last cleared, more "
                                  "than the window keeps.")
                                   .arg(pictureView_->canvas().mostLinesKept()));
        }
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromStdString(error.what());
        showFailure(message.left(1).toUpper() + message.mid(1));
    } catch (const std::bad_alloc&) {
        showFailure(QStringLiteral("Out of memory."));
    }
}

void MainWindow::setWatching(bool on) { watchAction_->setChecked(on); }

bool MainWindow::isWatching() const { return watchAction_->isChecked(); }

}  // namespace zelva
