#include "app/main_window.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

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
#include <QTimer>

#include "app/application_title.h"
#include "app/dropped_script.h"
#include "app/explained_text.h"
#include "app/insight_panel.h"
#include "app/picture_save_dialog.h"
#include "app/picture_view.h"
#include "app/program_icon.h"
#include "app/run_controller.h"
#include "app/script_watcher.h"
#include "app/status_overlay.h"
#include "canvas/picture_file.h"
#include "runner/file_name.h"
#include "runner/io_error.h"
#include "runner/long_name.h"

namespace zelva {

namespace {

constexpr QPoint kWindowPosition{0, 0};
constexpr QRect kRunButtonBounds{288, 8, 75, 25};
// Another run holds the working copy only while it draws: a short wait mostly outlasts it.
constexpr std::chrono::milliseconds kCopyInUseRetryAfter{250};
constexpr int kCopyInUseRetries = 20;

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

// A confirmed choice makes the chosen file's folder the current directory: the working copy
// is named relative to it and so lands beside the script. A folder that cannot be entered is
// left alone: opening the script then fails and says why.
void enterFolderOf(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (!folder.empty()) enterLongFolder(folder.string());
}

// A dialog confirmed while its name's completion list is open leaves that list on screen: a
// popup of its own, which would stay over the picture and swallow the next click. Closes what
// popups are left, and waits until the window system has taken them off the screen, as the
// run that follows keeps the event loop waiting.
void closeLeftoverPopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) break;
    }
    QGuiApplication::sync();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      pictureView_(new PictureView(this)),
      runButton_(new QPushButton(QStringLiteral("Spustit"), this)),
      overlay_(new StatusOverlay(this)),
      watcher_(new ScriptWatcher(this)),
      insight_(new InsightPanel(*pictureView_, *overlay_, *this)),
      runs_(new RunController(*pictureView_, *overlay_, *insight_, this)) {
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

    connect(runs_, &RunController::stateChanged, this, &MainWindow::updateActions);
    connect(runs_, &RunController::failed, this, [this](const RunFailure& failure) {
        report(RunController::Outcome{failure, false});
    });
    connect(runs_, &RunController::closeReady, this, &QWidget::close);
    createActions();
}

// Made when first wanted: a file dialog takes longer to set up than the rest of the window,
// and a run from the command line or a drop never needs one.
QFileDialog& MainWindow::scriptDialog() {
    if (!scriptDialog_) {
        scriptDialog_ = new QFileDialog(this);
        // Any typed name is accepted, also of a missing file or folder: opening it reports that.
        scriptDialog_->setObjectName(QLatin1String(kScriptDialogName));
        scriptDialog_->setFileMode(QFileDialog::AnyFile);
        scriptDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        // Qt's own dialog on every desktop: a desktop's native one (GTK's, say) may refuse a
        // name that does not exist or ignore the pre-filled path.
        scriptDialog_->setOption(QFileDialog::DontUseNativeDialog);
    }
    return *scriptDialog_;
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

// The folder entered when the script was chosen may have been deleted and made again, or
// renamed away, since then: the working copy goes beside the script where it is now.
void MainWindow::enterFolderOfLastScript() {
    if (std::filesystem::path(lastScript_).is_absolute()) enterFolderOf(lastScript_);
}

RunController::Outcome MainWindow::runLastScript(bool fresh) {
    enterFolderOfLastScript();
    // As a cancelled dialog: the last chosen script again, or "I/O error 102." before any.
    return runWith([](const std::string&) { return std::optional<std::string>(); }, fresh);
}

std::optional<QString> MainWindow::failureText(const RunController::Outcome& outcome) {
    if (!outcome.failure) return std::nullopt;
    return outcome.failure->text();
}

void MainWindow::report(const RunController::Outcome& outcome) {
    emit runFinished();
    if (isWatching()) retryIfCopyInUse(outcome);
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
            return lastScript_;
        },
        fresh);
}

void MainWindow::setScriptChooser(ScriptChooser chooser) { chooser_ = std::move(chooser); }

const QImage& MainWindow::picture() { return pictureView_->picture(); }

void MainWindow::chooseScript(const ScriptChooser& choice) {
    std::optional<std::string> chosen;
    if (choice) {
        chosen = choice(lastScript_);
    } else {
        chosen = chooser_ ? chooser_(lastScript_) : showScriptDialog(lastScript_);
    }
    // The run's outcome will speak for itself; an old failure's message would mislead.
    overlay_->clearMessage();
    if (!chosen) return;
    lastScript_ = std::move(*chosen);
    enterFolderOf(lastScript_);
    if (isWatching()) watchScript(lastScript_);
}

std::optional<std::string> MainWindow::showScriptDialog(const std::string& lastName) {
    QFileDialog& dialog = scriptDialog();
    dialog.selectFile(QFile::decodeName(lastName.c_str()));
    const int answer = dialog.exec();
    closeLeftoverPopups();
    if (answer != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.front()).toStdString();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Nothing runs after a close, not even a save that came just before it.
    closing_ = true;
    watcher_->stop();
    changedDuringRun_.stop();
    copyInUseRetry_.stop();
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
    slowMenuAction_ = add(kRunSlowlyActionName, tr("Run slowly"), {});
    auto* speeds = new QMenu(this);
    for (const auto& [speed, text] : kSlowPaces) {
        QAction* pace = speeds->addAction(tr(text));
        pace->setObjectName(QLatin1String(kRunSlowlyActionName) + QString::number(speed));
        connect(pace, &QAction::triggered, this, [this, speed = speed] { runSlowly(speed); });
    }
    slowMenuAction_->setMenu(speeds);
    stopAction_ = add(kStopActionName, tr("Stop"), Qt::Key_Escape);
    connect(stopAction_, &QAction::triggered, this, &MainWindow::stopRun);
    watchAction_ = add(kWatchActionName, tr("Run again when the script changes"), {});
    watchAction_->setCheckable(true);
    connect(watchAction_, &QAction::toggled, this, &MainWindow::watchingToggled);
    const auto separate = [this] {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        addAction(separator);
    };
    separate();
    connect(add(kShowCommandsActionName, tr("Show commands"), {}), &QAction::triggered, this,
            &MainWindow::showCommands);
    separate();
    connect(add(kClearActionName, tr("Clear picture"), Qt::CTRL | Qt::Key_L), &QAction::triggered,
            this, &MainWindow::clearPicture);
    connect(add(kSaveActionName, tr("Save picture as..."), Qt::CTRL | Qt::Key_S),
            &QAction::triggered, this, &MainWindow::savePictureAs);

    updateActions();

    changedDuringRun_.setSingleShot(true);
    changedDuringRun_.setInterval(ScriptWatcher::kSettleTime);
    connect(&changedDuringRun_, &QTimer::timeout, this, &MainWindow::runChangedScript);
    copyInUseRetry_.setSingleShot(true);
    copyInUseRetry_.setInterval(kCopyInUseRetryAfter);
    connect(&copyInUseRetry_, &QTimer::timeout, this, &MainWindow::runChangedScript);
    connect(watcher_, &ScriptWatcher::scriptChanged, this, &MainWindow::runChangedScript);
    connect(watcher_, &ScriptWatcher::watchFailed, overlay_, &StatusOverlay::showMessage);
}

// Running again and watching need a script: before the first one is chosen they are greyed
// out rather than failing with the error of a cancelled first dialog.
void MainWindow::updateActions() {
    const bool haveScript = !lastScript_.empty();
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
}

void MainWindow::runAgain() {
    if (isRunning()) return;
    if (runs_->isStepping()) return runs_->runRest();
    report(runLastScript(false));
}

void MainWindow::showCommands() { insight_->showCommands(); }

void MainWindow::step() {
    if (isRunning() || closing_ || lastScript_.empty()) return;
    // As Run again: the last chosen script from its start, where it is now.
    if (!runs_->isStepping()) enterFolderOfLastScript();
    runs_->step(lastScript_);
}

void MainWindow::runSlowly(int speed) {
    if (isRunning() || closing_ || lastScript_.empty()) return;
    if (!runs_->isStepping()) enterFolderOfLastScript();
    runs_->runSlowly(lastScript_, speed);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString fileName = dialog.selectedFiles().front();
    const QImage clientArea = pictureView_->visiblePicture();
    // As zelva-render does: never over the script (the last chosen) or the working copy here.
    try {
        savePicture(clientArea, fileName, lastScript_);
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromStdString(error.what());
        showFailure(message.left(1).toUpper() + message.mid(1));
    } catch (const std::bad_alloc&) {
        showFailure(QStringLiteral("Out of memory."));
    }
}

void MainWindow::setWatching(bool on) { watchAction_->setChecked(on); }

bool MainWindow::isWatching() const { return watchAction_->isChecked(); }

void MainWindow::watchingToggled(bool on) {
    if (!on) {
        watcher_->stop();
        changedDuringRun_.stop();
        copyInUseRetry_.stop();
        overlay_->clearMessage();
    } else if (!lastScript_.empty()) {
        watchScript(lastScript_);
    }
}

void MainWindow::watchScript(const std::string& name) {
    try {
        watcher_->watch(name);
    } catch (const std::system_error& error) {
        // Still in watch mode, so that the run's own failure is no box either; the next
        // script chosen is tried again.
        overlay_->showMessage(watchFailureText(error));
    }
}

void MainWindow::runChangedScript() {
    if (!isWatching() || closing_) return;
    if (isRunning()) {
        // A watch run still drawing an older save shows what is no longer there, and may take
        // long (a file grown huge): it gives way at once.
        if (watchRunGoing_ && !watchRunSuperseded_) {
            watchRunSuperseded_ = true;
            runs_->stop();
        }
        return changedDuringRun_.start();
    }
    copyInUseRetry_.stop();
    watchRunGoing_ = true;
    // On a white picture with the pen of a new window: the script's own picture, the same for
    // every run of the same bytes and the same as zelva-render's.
    const RunController::Outcome outcome = runLastScript(true);
    watchRunGoing_ = false;
    // The newer save's run follows.
    if (std::exchange(watchRunSuperseded_, false)) return;
    report(outcome);
}

void MainWindow::retryIfCopyInUse(const RunController::Outcome& outcome) {
    const bool copyInUse = outcome.failure && outcome.failure->isIo(ioCode::kSharingViolation);
    if (!copyInUse || closing_) {
        copyInUseRetries_ = 0;
    } else if (copyInUseRetries_ < kCopyInUseRetries) {
        ++copyInUseRetries_;
        copyInUseRetry_.start();
    }
}

}  // namespace zelva
