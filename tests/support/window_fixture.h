// The window as its tests meet it: a new MainWindow, shown, in a new scratch folder that is the
// current folder, so that the working copy of a run lands there; the window goes before the
// folder. One a test function: open() in the test's init(), close() in its cleanup(). The
// user's settings (QSettings) go to a folder of their own for the fixture's life, never to the
// real ones. Beside it the widgets the tests look up by name and the colours they look for.
// Needs a QApplication.
#pragma once

#include <optional>
#include <string>

#include <QColor>

#include "app/window/main_window.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_chooser.h"

class QAction;
class QPushButton;

namespace zelva {
class StatusOverlay;
}

namespace zelva::test {

inline const QColor kWhite{Qt::white};
inline const QColor kBlack{Qt::black};
inline const QColor kRed{Qt::red};
inline const QColor kArrow{255, 140, 0};  // the turtle shown between steps

// Scripts with one line each, from where the turtle starts.
inline constexpr char kUp[] = "x n(1) d(100)";            // (400, 400) up to (400, 300)
inline constexpr char kRight[] = "x n(1) hz(90) d(100)";  // (400, 400) right to (500, 400)

class WindowFixture {
public:
    // Whether open() waits for the window to be active (it has the keys) or only exposed.
    enum class Wait { Active, Exposed };

    // A new folder, entered, and a new window shown in it; its file dialog is `chooser` when one
    // is given. False when the window did not get as far as `wait` within the wait limit.
    [[nodiscard]] bool open(Wait wait = Wait::Active, ScriptedChooser* chooser = nullptr);
    // The window, then the folder; the current folder is the one before open().
    void close();
    // A new window in place of the old, as at the program's next start: the same folder and
    // settings.
    [[nodiscard]] bool reopen(Wait wait = Wait::Active);

    MainWindow& form() { return *form_; }
    const ScratchDir& scratch() const { return *scratch_; }
    // Closes the window before the test ends, stopping what it runs; the folder stays.
    void closeForm() { form_.reset(); }

private:
    [[nodiscard]] bool showForm(Wait wait, ScriptedChooser* chooser);

    std::optional<ScratchDir> settings_;
    std::optional<ScratchDir> scratch_;
    std::optional<MainWindow> form_;
};

// What the user sees at (x, y) of the client area: the form and its button as the screen shows
// them, painted by grab().
QColor shownAt(MainWindow& form, int x, int y);

QPushButton* runButton(MainWindow& form);
QAction* action(MainWindow& form, const char* name);
// The strip at the bottom of the picture that tells of warnings and failures.
StatusOverlay& strip(MainWindow& form);

}  // namespace zelva::test
