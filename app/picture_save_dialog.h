// PictureSaveDialog: the dialog of "Save picture as...": Qt's own file dialog for a new or
// existing file, offering every image format Qt can write on this system, PNG first and
// chosen. A name typed without a suffix gets the chosen format's. The parent owns it.
#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QList>

namespace zelva {

inline constexpr char kSaveDialogName[] = "saveDialog";

class PictureSaveDialog : public QFileDialog {
public:
    explicit PictureSaveDialog(QWidget* parent);

    // The format to write `fileName` in: the one its suffix names when Qt can write that, else
    // the chosen filter's.
    QByteArray formatFor(const QString& fileName) const;

private:
    QByteArray chosenFormat() const;

    QList<QByteArray> formats_;  // in the order of the name filters
};

}  // namespace zelva
