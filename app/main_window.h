// MainWindow: the program's one window, titled "Form1": a white client area on which the turtle
// draws, the button "Spustit" that starts a run, and the file dialog that asks for the script.
// The window owns, for the life of the program, the run's state (a zelva::Runner) and the
// picture (a RasterCanvas at least as large as the client area, growing with it and never
// shrinking), so the drawing survives every repaint and resize.
// A run is synchronous: runFromDialog() returns when the script is done, having shown the lines
// as they were drawn; a failure shows the error box, and the window stays usable. Between the
// run's buffers the window repaints and hears the window system (a close stops the run); the
// user's clicks and keys go nowhere until the run is over, under the busy cursor.
// Tests find the button and the dialog by their object names, kRunButtonName and kScriptDialogName.
#pragma once

#include <optional>
#include <string>

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include "canvas/raster_canvas.h"
#include "runner/runner.h"

class QFileDialog;
class QPushButton;

namespace zelva {

class WindowRun;

inline constexpr char kRunButtonName[] = "runButton";
inline constexpr char kScriptDialogName[] = "scriptDialog";

class MainWindow : public QWidget {
    Q_OBJECT

public:
    using ScriptChooser = Runner::ScriptChooser;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The same run without the error box: the text the box would show ("Out of memory." when
    // the run ran out of it), or nothing when the run went through or the window was closed
    // during it. While a run goes on it starts nothing and returns nothing.
    std::optional<QString> runCommand();
    bool isRunning() const { return run_ != nullptr; }

    // For tests and unattended runs: from now on a run asks `chooser` for the script instead
    // of showing the dialog (an empty chooser brings the dialog back). The chooser gets the
    // last confirmed name and returns a confirmed name or nothing for a cancel, as the dialog
    // would; a confirmed name makes its folder the current directory, as the dialog does, so
    // the working copy lands beside the script.
    void setScriptChooser(ScriptChooser chooser);

    // The picture as drawn so far, in device pixels.
    const QImage& picture();

public slots:
    // The run command, bound to the button's click: reset the turtle, ask for the script with
    // the dialog (pre-filled with the last confirmed path; cancel keeps that path), clean it
    // into the working copy and interpret it. A failure shows a modal error box owned by the
    // window: stop icon, one OK, the application title as caption.
    void runFromDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<std::string> chooseScript(const std::string& lastName);
    std::optional<std::string> showScriptDialog(const std::string& lastName);
    void showDrawn(QRect pictureArea);
    void growPicture();

    QPushButton* const runButton_;
    QFileDialog* const scriptDialog_;
    Runner runner_;
    RasterCanvas canvas_;
    ScriptChooser chooser_;
    WindowRun* run_ = nullptr;  // the run going on, if any
};

}  // namespace zelva
