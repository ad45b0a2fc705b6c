#include "app/window/picture_save_dialog.h"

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

}  // namespace zelva
