#include "unit1.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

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

#include "application_title.h"
#include "in_out_error.h"
#include "live_surface.h"

TForm1* Form1 = nullptr;

namespace {

constexpr QPoint kFormPosition{0, 0};
constexpr QRect kButton1Bounds{288, 8, 75, 25};

// A confirmed choice makes the chosen file's folder the current directory: the working copy
// is named relative to it and so lands beside the script. A folder that cannot be entered is
// left alone: opening the script then fails and says why.
void enterFolderOf(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (!folder.empty()) static_cast<void>(::chdir(folder.c_str()));
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      Button1(new QPushButton(QStringLiteral("Spustit"), this)),
      OpenDialog1(new QFileDialog(this)) {
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/zelva.svg")));
    // Tahoma 8 where it exists; elsewhere the desktop's own font reads better than a stand-in.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Every pixel comes from the picture, which stays anchored at the top-left corner.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    move(kFormPosition);
    resize(zelva::kClientSize);

    Button1->setGeometry(kButton1Bounds);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // Any typed name is accepted, also of a missing file or folder: opening it reports that.
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog on every desktop: a desktop's native one (GTK's, say) may refuse a name
    // that does not exist or ignore the pre-filled path.
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
    const std::optional<QString> failure = runCommand();
    if (!failure) return;
    QMessageBox box(QMessageBox::Critical, zelva::applicationTitle(), *failure, QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> TForm1::runCommand() {
    zelva::LiveSurface surface(canvas_, [this](QRect drawn) { showDrawn(drawn); });
    std::optional<QString> failure;
    try {
        runner_.run([this](const std::string& lastName) { return chooseScript(lastName); },
                    surface);
    } catch (const zelva::EInOutError& error) {
        failure = QString::fromStdString(zelva::displayText(error.what()));
    }
    // What a failure cut short stays on the picture, like everything drawn before it.
    surface.flush();
    return failure;
}

void TForm1::setScriptChooser(ScriptChooser chooser) { chooser_ = std::move(chooser); }

const QImage& TForm1::picture() { return canvas_.image(); }

std::optional<std::string> TForm1::chooseScript(const std::string& lastName) {
    std::optional<std::string> chosen = chooser_ ? chooser_(lastName) : showOpenDialog(lastName);
    if (chosen) enterFolderOf(*chosen);
    return chosen;
}

std::optional<std::string> TForm1::showOpenDialog(const std::string& lastName) {
    OpenDialog1->selectFile(QFile::decodeName(lastName.c_str()));
    if (OpenDialog1->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.front()).toStdString();
}

void TForm1::showDrawn(QRect pictureArea) {
    // The picture is in device pixels; the widget counts in logical ones.
    const qreal ratio = devicePixelRatioF();
    const QRectF area(pictureArea.x() / ratio, pictureArea.y() / ratio,
                      pictureArea.width() / ratio, pictureArea.height() / ratio);
    // At once, not queued: the run keeps the event loop waiting until it ends.
    repaint(area.toAlignedRect() & rect());
}

void TForm1::growPicture() { canvas_.growTo(size() * devicePixelRatioF()); }

void TForm1::paintEvent(QPaintEvent* event) {
    growPicture();
    const QRect area = event->rect();
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    painter.drawImage(QRectF(area), canvas_.image(),
                      QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                             area.height() * ratio));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    growPicture();
    QWidget::resizeEvent(event);
}
