#include "app/main_window.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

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
#include <QTimer>

#include "app/application_title.h"
#include "app/dropped_script.h"
#include "app/live_surface.h"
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
    if (!folder.empty()) static_cast<void>(::chdir(folder.c_str()));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      runButton_(new QPushButton(QStringLiteral("Spustit"), this)),
      scriptDialog_(new QFileDialog(this)) {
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

    // Any typed name is accepted, also of a missing file or folder: opening it reports that.
    scriptDialog_->setObjectName(QLatin1String(kScriptDialogName));
    scriptDialog_->setFileMode(QFileDialog::AnyFile);
    scriptDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog on every desktop: a desktop's native one (GTK's, say) may refuse a name
    // that does not exist or ignore the pre-filled path.
    scriptDialog_->setOption(QFileDialog::DontUseNativeDialog);
}

MainWindow::~MainWindow() = default;

void MainWindow::runFromDialog() {
    const std::optional<QString> failure = runCommand();
    if (!failure) return;
    QMessageBox box(QMessageBox::Critical, applicationTitle(), *failure, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> MainWindow::runScriptFile(const std::string& name) {
    const std::string chosen = std::filesystem::absolute(name).string();
    nextChoice_ = [chosen](const std::string&) { return std::optional<std::string>(chosen); };
    return runCommand();
}

void MainWindow::openScript(const std::string& name) {
    if (const std::optional<QString> failure = runScriptFile(name)) showFailure(*failure);
}

void MainWindow::showFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> MainWindow::runCommand() {
    LiveSurface surface(canvas_, [this](QRect drawn) { showDrawn(drawn); });
    std::optional<QString> failure;
    try {
        runner_.run([this](const std::string& lastName) { return chooseScript(lastName); },
                    surface);
    } catch (const IoError& error) {
        failure = QString::fromStdString(displayText(error.what()));
    }
    // What a failure cut short stays on the picture, like everything drawn before it.
    surface.flush();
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
    if (chosen) enterFolderOf(*chosen);
    return chosen;
}

std::optional<std::string> MainWindow::showScriptDialog(const std::string& lastName) {
    scriptDialog_->selectFile(QFile::decodeName(lastName.c_str()));
    if (scriptDialog_->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = scriptDialog_->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.front()).toStdString();
}

void MainWindow::showDrawn(QRect pictureArea) {
    // The picture is in device pixels; the widget counts in logical ones.
    const qreal ratio = devicePixelRatioF();
    const QRectF area(pictureArea.x() / ratio, pictureArea.y() / ratio, pictureArea.width() / ratio,
                      pictureArea.height() / ratio);
    // At once, not queued: the run keeps the event loop waiting until it ends.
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

void MainWindow::resizeEvent(QResizeEvent* event) {
    growPicture();
    QWidget::resizeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedScript(*event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<std::string> script = droppedScript(*event->mimeData());
    if (!script) return;
    event->acceptProposedAction();
    // After the drop has ended: the program the file came from is not kept waiting for the run.
    QTimer::singleShot(0, this, [this, name = *script] { openScript(name); });
}

}  // namespace zelva
