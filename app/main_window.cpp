#include "app/main_window.h"

#include <unistd.h>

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
#include <QIcon>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRectF>
#include <QScopeGuard>
#include <QTimer>

#include "app/application_title.h"
#include "app/busy_application.h"
#include "app/dropped_script.h"
#include "app/live_surface.h"
#include "app/picture_save_dialog.h"
#include "app/script_watcher.h"
#include "app/status_overlay.h"
#include "app/window_run.h"
#include "canvas/picture_file.h"
#include "runner/io_error.h"

namespace zelva {

namespace {

constexpr QPoint kWindowPosition{0, 0};
constexpr QRect kRunButtonBounds{288, 8, 75, 25};

// A confirmed choice makes the chosen file's folder the current directory: the working copy
// is named relative to it and so lands beside the script. A folder that cannot be entered is
// left alone: opening the script then fails and says why.
void enterFolderOf(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) return;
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
      runButton_(new QPushButton(QStringLiteral("Spustit"), this)),
      overlay_(new StatusOverlay(this)),
      watcher_(new ScriptWatcher(this)) {
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/zelva.svg")));
    // Tahoma 8 where it exists; elsewhere the desktop's own font reads better than a stand-in.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Every pixel comes from the picture, which stays anchored at the top-left corner.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setAcceptDrops(true);
    move(kWindowPosition);
    resize(kClientSize);

    runButton_->setObjectName(QLatin1String(kRunButtonName));
    runButton_->setGeometry(kRunButtonBounds);
    connect(runButton_, &QPushButton::clicked, this, &MainWindow::runFromDialog);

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
    const std::optional<QString> failure = runCommand();
    // A window closed during its run has no one left to tell.
    if (!failure || !isVisible()) return;
    showFailure(*failure);
}

std::optional<QString> MainWindow::runScriptFile(const std::string& name) {
    const std::string chosen = std::filesystem::absolute(name).string();
    nextChoice_ = [chosen](const std::string&) { return std::optional<std::string>(chosen); };
    return runCommand();
}

void MainWindow::openScript(const std::string& name) { report(runScriptFile(name)); }

std::optional<QString> MainWindow::runLastScript() {
    // As a cancelled dialog: the last chosen script again, or "I/O error 102." before any.
    nextChoice_ = [](const std::string&) { return std::optional<std::string>(); };
    return runCommand();
}

void MainWindow::report(const std::optional<QString>& failure) {
    emit runFinished();
    if (!failure) return;
    // A box would hold up the watch: the next save, which may fix the script, could not run.
    if (isWatching()) return overlay_->showMessage(*failure);
    showFailure(*failure);
}

void MainWindow::showFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> MainWindow::runCommand() {
    // A timer or a queued call that comes in during a run's turn waits for the next press.
    if (run_) return std::nullopt;
    LiveSurface surface(canvas_, [this](QRect drawn) { showDrawn(drawn); });
    // The turn sends what was painted to the screen and lets repaints, a close and timers
    // through; the user's clicks and keys are dropped until the run is over.
    WindowRun run(surface, [] { QCoreApplication::processEvents(); });
    // Not while the dialog is open: the application is busy once the script is chosen.
    std::optional<BusyApplication> busy;
    auto chooseAndWait = [this, &busy](const std::string& lastName) {
        std::optional<std::string> chosen = chooseScript(lastName);
        busy.emplace();
        return chosen;
    };
    std::optional<QString> failure;
    {
        run_ = &run;
        const auto runOver = qScopeGuard([this] { run_ = nullptr; });
        try {
            runner_.run(chooseAndWait, surface, &run);
        } catch (const IoError& error) {
            failure = QString::fromStdString(displayText(error.what()));
        } catch (const std::bad_alloc&) {
            // Whatever asked for the memory has let go of it by now; the window carries on.
            failure = QStringLiteral("Out of memory.");
        } catch (const RunCancelled&) {
            // The window is being closed: nothing to report.
        }
        // What a failure cut short stays on the picture, like everything drawn before it.
        surface.flush();
    }
    if (run.stopped()) close();
    return failure;
}

void MainWindow::setScriptChooser(ScriptChooser chooser) { chooser_ = std::move(chooser); }

const QImage& MainWindow::picture() { return canvas_.image(); }

std::optional<std::string> MainWindow::chooseScript(const std::string& lastName) {
    std::optional<std::string> chosen;
    if (nextChoice_) {
        chosen = std::exchange(nextChoice_, {})(lastName);
    } else {
        chosen = chooser_ ? chooser_(lastName) : showScriptDialog(lastName);
    }
    // The run's outcome will speak for itself; an old failure's message would mislead.
    overlay_->clearMessage();
    if (chosen) {
        enterFolderOf(*chosen);
        if (isWatching()) watchScript(*chosen);
    }
    return chosen;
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

void MainWindow::showDrawn(QRect pictureArea) {
    // The picture is in device pixels; the widget counts in logical ones.
    const qreal ratio = devicePixelRatioF();
    const QRectF area(pictureArea.x() / ratio, pictureArea.y() / ratio, pictureArea.width() / ratio,
                      pictureArea.height() / ratio);
    // At once, not queued: the run lets the event loop in only between buffers.
    repaint(area.toAlignedRect() & rect());
}

void MainWindow::growPicture() { canvas_.growTo(size() * devicePixelRatioF()); }

void MainWindow::paintEvent(QPaintEvent* event) {
    growPicture();
    const QRect area = event->rect();
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    painter.drawImage(
        QRectF(area), canvas_.image(),
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!run_) return QWidget::closeEvent(event);
    // The run unwinds first (its files closed, an unfinished working copy dropped); the window
    // closes as soon as it has.
    run_->stop();
    event->ignore();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    growPicture();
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
    connect(add(kRunAgainActionName, QStringLiteral("Run again"), Qt::Key_F5), &QAction::triggered,
            this, &MainWindow::runAgain);
    watchAction_ = add(kWatchActionName, QStringLiteral("Run again when the script changes"), {});
    watchAction_->setCheckable(true);
    connect(watchAction_, &QAction::toggled, this, &MainWindow::watchingToggled);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    connect(add(kClearActionName, QStringLiteral("Clear picture"), Qt::CTRL | Qt::Key_L),
            &QAction::triggered, this, &MainWindow::clearPicture);
    connect(add(kSaveActionName, QStringLiteral("Save picture as..."), Qt::CTRL | Qt::Key_S),
            &QAction::triggered, this, &MainWindow::savePictureAs);

    changedDuringRun_.setSingleShot(true);
    changedDuringRun_.setInterval(ScriptWatcher::kSettleTime);
    connect(&changedDuringRun_, &QTimer::timeout, this, &MainWindow::runChangedScript);
    connect(watcher_, &ScriptWatcher::scriptChanged, this, &MainWindow::runChangedScript);
}

void MainWindow::runAgain() {
    if (!isRunning()) report(runLastScript());
}

void MainWindow::clearPicture() {
    canvas_.clear();
    // At once: a run that follows keeps the event loop waiting.
    repaint();
}

void MainWindow::savePictureAs() {
    PictureSaveDialog& dialog = saveDialog();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString fileName = dialog.selectedFiles().front();
    growPicture();
    const QImage clientArea =
        canvas_.image().copy(QRect(QPoint(0, 0), size() * devicePixelRatioF()));
    try {
        savePicture(clientArea, fileName, dialog.formatFor(fileName).constData());
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromStdString(error.what());
        showFailure(message.left(1).toUpper() + message.mid(1));
    }
}

void MainWindow::setWatching(bool on) { watchAction_->setChecked(on); }

bool MainWindow::isWatching() const { return watchAction_->isChecked(); }

void MainWindow::watchingToggled(bool on) {
    if (!on) {
        watcher_->stop();
        changedDuringRun_.stop();
        overlay_->clearMessage();
    } else if (!runner_.scriptName().empty()) {
        watchScript(runner_.scriptName());
    }
}

void MainWindow::watchScript(const std::string& name) {
    try {
        watcher_->watch(name);
    } catch (const std::system_error& error) {
        setWatching(false);
        overlay_->showMessage(QStringLiteral("Cannot watch the script: %1")
                                  .arg(QString::fromLocal8Bit(error.what())));
    }
}

void MainWindow::runChangedScript() {
    if (!isWatching()) return;
    if (isRunning()) return changedDuringRun_.start();
    clearPicture();
    report(runLastScript());
}

}  // namespace zelva
