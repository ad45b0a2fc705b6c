#include "app/window/script_choice.h"

#include <filesystem>
#include <utility>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>

#include "runner/files/long_name.h"

namespace zelva {

namespace {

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

bool ScriptChoice::choose(const Chooser& choice) {
    std::optional<std::string> chosen;
    if (choice) {
        chosen = choice(last_);
    } else {
        chosen = chooser_ ? chooser_(last_) : showDialog(last_);
    }
    if (!chosen) return false;
    last_ = std::move(*chosen);
    enterFolderOf(last_);
    return true;
}

void ScriptChoice::enterFolderOfLast() const {
    if (std::filesystem::path(last_).is_absolute()) enterFolderOf(last_);
}

// Made when first wanted: a file dialog takes longer to set up than the rest of the window,
// and a run from the command line or a drop never needs one.
QFileDialog& ScriptChoice::dialog() {
    if (!dialog_) {
        dialog_ = new QFileDialog(&window_);
        // Any typed name is accepted, also of a missing file or folder: opening it reports that.
        dialog_->setObjectName(QLatin1String(kScriptDialogName));
        dialog_->setFileMode(QFileDialog::AnyFile);
        dialog_->setAcceptMode(QFileDialog::AcceptOpen);
        // Qt's own dialog on every desktop: a desktop's native one (GTK's, say) may refuse a
        // name that does not exist or ignore the pre-filled path.
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
    }
    return *dialog_;
}

std::optional<std::string> ScriptChoice::showDialog(const std::string& lastName) {
    QFileDialog& fileDialog = dialog();
    fileDialog.selectFile(QFile::decodeName(lastName.c_str()));
    const int answer = fileDialog.exec();
    closeLeftoverPopups();
    if (answer != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = fileDialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.front()).toStdString();
}

}  // namespace zelva
