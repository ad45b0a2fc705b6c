// PictureSaveDialog: the dialog of "Save picture as...": Qt's own file dialog for a new or
// existing file, offering the formats a picture can be written in (picture_format.h), PNG
// first and chosen. A name typed without an extension gets the chosen format's; a name's own
// extension decides its format. The parent owns it.
#pragma once

#include <QFileDialog>

namespace zelva {

inline constexpr char kSaveDialogName[] = "saveDialog";

class PictureSaveDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit PictureSaveDialog(QWidget* parent);
};

}  // namespace zelva
