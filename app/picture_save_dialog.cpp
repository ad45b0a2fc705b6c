/*
 * Offers one name filter per image format Qt can write and maps a file name or the selected filter
 * back to a format, the filter's position being the index into the format list.
 */
#include "app/picture_save_dialog.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QStringList>

namespace zelva {

PictureSaveDialog::PictureSaveDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QLatin1String(kSaveDialogName));
    setWindowTitle(QStringLiteral("Save picture as"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // As for the script: the same dialog on every desktop.
    setOption(QFileDialog::DontUseNativeDialog);

    formats_ = QImageWriter::supportedImageFormats();
    formats_.removeAll("png");
    formats_.prepend("png");
    QStringList filters;
    for (const QByteArray& format : formats_) {
        filters << QStringLiteral("%1 image (*.%2)")
                       .arg(QString::fromLatin1(format.toUpper()), QString::fromLatin1(format));
    }
    setNameFilters(filters);
    selectNameFilter(filters.front());
    setDefaultSuffix(QStringLiteral("png"));
    connect(this, &QFileDialog::filterSelected, this,
            [this] { setDefaultSuffix(QString::fromLatin1(chosenFormat())); });
}

QByteArray PictureSaveDialog::formatFor(const QString& fileName) const {
    // Lower-cased, so "A.PNG" gives png. Only the part after the last dot counts; one not in the
    // list, as in "map.v2", leaves the choice to the filter.
    const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    return formats_.contains(suffix) ? suffix : chosenFormat();
}

QByteArray PictureSaveDialog::chosenFormat() const {
    const qsizetype chosen = nameFilters().indexOf(selectedNameFilter());
    // The position is -1 when no filter matches; png, put first by the constructor, is then the
    // answer.
    return chosen >= 0 ? formats_[chosen] : formats_.front();
}

}  // namespace zelva
