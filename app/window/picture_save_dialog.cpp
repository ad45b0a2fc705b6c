#include "app/window/picture_save_dialog.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace zelva {

namespace {

// In the order offered; each filter's extension is the one a bare name gets with it.
struct Offered {
    const char* filter;
    const char* extension;
};
constexpr Offered kOffered[] = {
    {QT_TRANSLATE_NOOP("zelva::PictureSaveDialog", "PNG image (*.png)"), "png"},
    {QT_TRANSLATE_NOOP("zelva::PictureSaveDialog", "SVG image (*.svg)"), "svg"},
    {QT_TRANSLATE_NOOP("zelva::PictureSaveDialog", "BMP image (*.bmp)"), "bmp"}};

}  // namespace

PictureSaveDialog::PictureSaveDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QLatin1String(kSaveDialogName));
    setWindowTitle(tr("Save picture as"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // As for the script: the same dialog on every desktop.
    setOption(QFileDialog::DontUseNativeDialog);

    QStringList filters;
    for (const Offered& offered : kOffered) filters << tr(offered.filter);
    setNameFilters(filters);
    selectNameFilter(filters.front());
    setDefaultSuffix(QLatin1String(kOffered[0].extension));
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        for (const Offered& offered : kOffered) {
            if (filter == tr(offered.filter)) setDefaultSuffix(QLatin1String(offered.extension));
        }
    });
}

void PictureSaveDialog::suggestFor(const std::string& scriptName) {
    if (scriptName.empty()) return;
    const QFileInfo script(QFile::decodeName(scriptName.c_str()));
    // "a/.turtle" keeps its whole name: a name of an extension alone would be hidden.
    const QString base =
        script.completeBaseName().isEmpty() ? script.fileName() : script.completeBaseName();
    const QString suggested = script.dir().filePath(base + QLatin1Char('.') + defaultSuffix());
    setDirectory(script.dir());
    const bool isTheScript = QFileInfo(suggested).absoluteFilePath() == script.absoluteFilePath();
    selectFile(isTheScript ? QString() : suggested);
}

}  // namespace zelva
