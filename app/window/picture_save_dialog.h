// PictureSaveDialog: the dialog of "Save picture as...": Qt's own file dialog for a new or
// existing file, offering the formats a picture can be written in (picture_format.h), PNG
// first and chosen. A name typed without an extension gets the chosen format's; a name's own
// extension decides its format. It suggests a name from the script drawn: its own, with the
// chosen format's extension, in its folder. The parent owns it.
#pragma once

#include <string>

#include <QFileDialog>

namespace zelva {

inline constexpr char kSaveDialogName[] = "saveDialog";

class PictureSaveDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit PictureSaveDialog(QWidget* parent);

    // Opens in the folder of `scriptName` with the name pre-filled from it ("a/square.txt" ->
    // "a/square.png" while PNG is chosen), or no name when that would be the script's own, which
    // is never written over. Nothing changes when no script was chosen yet.
    void suggestFor(const std::string& scriptName);
};

}  // namespace zelva
