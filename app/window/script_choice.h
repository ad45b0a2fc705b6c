// ScriptChoice: which script the window runs. It keeps the last one chosen for the life of the
// window and asks for the next: with the file dialog (made when first wanted, pre-filled with
// the last confirmed path), or with a chooser that tests and unattended runs give. A confirmed
// name becomes the last chosen and its folder the current directory, so that the working copy
// lands beside the script; a cancel keeps the last. Nothing throws: a folder that cannot be
// entered is left alone, and opening the script then fails and says why.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace zelva {

inline constexpr char kScriptDialogName[] = "scriptDialog";

class ScriptChoice {
public:
    // Asked with the last confirmed name (empty the first time); returns the confirmed name,
    // or nothing for a cancel.
    using Chooser = std::function<std::optional<std::string>(const std::string& lastName)>;

    // The dialog, once made, is a child of `window`.
    explicit ScriptChoice(QWidget& window) : window_(window) {}

    // Asks `choice` when given, else the chooser set, else the dialog. True when a name was
    // confirmed.
    bool choose(const Chooser& choice);

    // An empty chooser brings the dialog back.
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    const std::string& last() const { return last_; }

    // The folder entered when the script was chosen may have been deleted and made again, or
    // renamed away, since then: before a run of the last script, its folder is entered anew.
    void enterFolderOfLast() const;

private:
    std::optional<std::string> showDialog(const std::string& lastName);
    QFileDialog& dialog();

    QWidget& window_;
    QFileDialog* dialog_ = nullptr;  // see dialog()
    std::string last_;
    Chooser chooser_;
};

}  // namespace zelva
