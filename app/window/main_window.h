// MainWindow: the program's one window, titled "Form1": a white client area on which the turtle
// draws, the button "Spustit" that starts a run, and the file dialog that asks for the script.
// The window owns, for the life of the program, the choice of the script (ScriptChoice: the
// last chosen one and the file dialog), the picture (a PictureView filling the client area,
// under the button), the RunController that makes its runs and keeps the run's state (a
// zelva::Runner), and the watch's runs (WatchRuns). A run is synchronous: runFromDialog()
// returns when the script is done, having shown the lines as they were drawn; a failure shows
// the error box, and the window stays usable. Between the run's buffers and lines the window
// repaints and hears the window system (Esc or a close stops the run); the user's clicks and
// keys go nowhere until the run is over, under the busy cursor.
// A script can also come without the dialog: from the command line (openScript) or dropped on
// the window, each as if it had been confirmed in the dialog. A right click on the picture
// offers the window's actions, whose shortcuts work anywhere in it: run the last script again,
// run it again whenever it is saved (on a white picture with the pen of a new window, a newer
// save stopping a run still going; a failure is then shown at the bottom of the picture, not in
// a box), clear the picture, save it to a file.
// After a run, what it did is explained in the background (InsightPanel): its warnings on the
// strip, its commands in a Commands window, the command of each line in a tooltip. Step (F10)
// runs the last chosen script one command at a time with the turtle shown, on a white picture;
// F5 then runs the rest, Run slowly (F8: at the speed last chosen in its menu) runs it on a
// timer at a few speeds, Esc stops where it is (also a run at full speed); Step, Run slowly and
// Stop also have small buttons at the right end of the strip once there is a script to run,
// and the button's tooltip names the keys. "Show the turtle" (remembered in the user's
// settings) keeps the turtle's arrow on the picture between runs; never in a saved picture.
// F1 or Help opens the script language's help (LanguageHelp), whose examples run as the
// Examples submenu runs them: from the learner's own copy (ExampleShelf), as if chosen with the
// dialog.
// Tests find the button, the dialogs and the actions by their object names (k...Name).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "app/insight/run_insight.h"
#include "app/runs/run_controller.h"
#include "app/window/example_shelf.h"
#include "app/window/script_choice.h"

class QAction;
class QMenu;
class QPushButton;

namespace zelva {

class InsightPanel;
class LanguageHelp;
class PictureSaveDialog;
class PictureView;
class WatchRuns;
class StatusOverlay;
class StepControls;

inline constexpr char kRunButtonName[] = "runButton";
inline constexpr char kRunAgainActionName[] = "runAgainAction";
inline constexpr char kWatchActionName[] = "watchAction";
inline constexpr char kClearActionName[] = "clearPictureAction";
inline constexpr char kSaveActionName[] = "savePictureAction";
inline constexpr char kStepActionName[] = "stepAction";
inline constexpr char kStopActionName[] = "stopAction";
// Its menu's speeds are named by it and their commands a second: "runSlowlyAction3".
inline constexpr char kRunSlowlyActionName[] = "runSlowlyAction";
inline constexpr char kShowCommandsActionName[] = "showCommandsAction";
inline constexpr char kShowTurtleActionName[] = "showTurtleAction";
inline constexpr char kHelpActionName[] = "helpAction";
// Its menu's entries are named by it and the example's file: "examplesAction:house.txt"; with
// no examples, one greyed-out entry "examplesAction:none".
inline constexpr char kExamplesActionName[] = "examplesAction";

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Asked for the script with the last confirmed name (empty the first time); returns the
    // confirmed name, or nothing when the choice was cancelled.
    using ScriptChooser = ScriptChoice::Chooser;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The same run without the error box: the text the box would show ("Out of memory." when
    // the run ran out of it), or nothing when the run went through or the window was closed
    // during it. While a run goes on it starts nothing and returns nothing.
    std::optional<QString> runCommand();
    bool isRunning() const;

    // Runs `name` as if it had been confirmed in the dialog, which is not shown: it becomes the
    // last chosen script and its folder the current directory. A relative name is taken from
    // the current directory. Returns the failure's text, as runCommand() does.
    std::optional<QString> runScriptFile(const std::string& name);

    // runScriptFile() with its failure shown as the window shows one.
    void openScript(const std::string& name);

    // "Run again when the script changes", as its menu entry turns it on and off. Turned on
    // before any script was chosen, it watches the first one chosen.
    void setWatching(bool on);
    bool isWatching() const;

    // For tests and unattended runs: from now on a run asks `chooser` for the script instead
    // of showing the dialog (an empty chooser brings the dialog back). The chooser gets the
    // last confirmed name and returns a confirmed name or nothing for a cancel, as the dialog
    // would; a confirmed name makes its folder the current directory, as the dialog does, so
    // the working copy lands beside the script.
    void setScriptChooser(ScriptChooser chooser);

    // Where the Examples submenu and the help find the shipped examples and keep the learner's
    // copies; ExampleShelf::forThisProgram() until set (tests set their own).
    void setExampleShelf(ExampleShelf shelf);

    // The picture as drawn so far, in the window's logical pixels.
    const QImage& picture();

    // What the last run's explanation found (its warnings, say), once it is complete, the
    // event loop running meanwhile; nothing before any run, and for a run that failed or was
    // stopped, why. How much it gathers is set before the run: an unattended run needs only
    // the warnings.
    std::shared_ptr<const RunInsight> waitForInsight();
    void setInsightScope(InsightScope scope);
    bool isStepping() const;

    // A close asked for while a modal dialog (the error box, the script's dialog) is up, which
    // Qt holds back from a window that a modal one blocks (see window_manager_close.h): the
    // window closes as on any close, and every modal dialog over it closes with it. A run that
    // was waiting for the dialog runs nothing.
    void closeWithModals();

public slots:
    // The run command, bound to the button's click: reset the turtle, ask for the script with
    // the dialog (pre-filled with the last confirmed path; cancel keeps that path), clean it
    // into the working copy and interpret it. A failure shows a modal error box owned by the
    // window: stop icon, one OK, the application title as caption.
    void runFromDialog();

    // "Run again": the last chosen script, read anew, without the dialog.
    void runAgain();
    // "Clear picture": white again; the pen keeps its width and colour.
    void clearPicture();
    // "Save picture as...": the client area as drawn, without the button, to a chosen file.
    void savePictureAs();
    // "Step": the next command of the last chosen script, the first one from its start.
    void step();
    // "Run slowly": the last chosen script (or the rest of its steps), `speed` commands a
    // second, the turtle shown; it becomes the speed of F8.
    void runSlowly(int speed);
    // Esc: the run or the steps stop where they are.
    void stopRun();
    // "Show commands": the last run's commands and warnings.
    void showCommands();
    // F1, "Help": the script language's help window, raised when it is already open.
    void showHelp();
    // An entry of "Examples" or a picture of the help: the learner's copy of the shipped
    // example `name` (see ExampleShelf), run as if chosen with the dialog; a copy that cannot
    // be made shows the error box.
    void runExample(const std::string& name);

signals:
    // After each run the window starts by itself (from the command line, a drop, the menu or
    // a change of the watched script), once its picture is on screen.
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    // The strip's buttons for stepping, and the tooltips that name the keys.
    void createStepControls();
    void describeKeys();
    void showFailure(const QString& text);
    RunController::Outcome runLastScript(bool fresh);
    static std::optional<QString> failureText(const RunController::Outcome& outcome);
    // After a run the window started by itself: a failure shown as the watch or a box shows it.
    void report(const RunController::Outcome& outcome);
    RunController::Outcome runWith(const ScriptChooser& choice, bool fresh = false);
    void updateActions();
    void fillExamplesMenu();
    // Asks for the script (`choice` when given, else the tests' chooser, else the dialog) and
    // takes a confirmed one as the last chosen, entering its folder; a cancel keeps the last.
    void chooseScript(const ScriptChooser& choice);

    PictureSaveDialog& saveDialog();

    PictureView* const pictureView_;
    QPushButton* const runButton_;
    PictureSaveDialog* saveDialog_ = nullptr;  // see saveDialog()
    StatusOverlay* const overlay_;
    QAction* watchAction_ = nullptr;
    // Once the window is asked to close, no run starts any more.
    bool closing_ = false;
    // The script the user chose last: what Cancel, Run again and the watch run again.
    ScriptChoice scripts_;
    QAction* runAgainAction_ = nullptr;
    QAction* stepAction_ = nullptr;
    QAction* stopAction_ = nullptr;
    QAction* slowMenuAction_ = nullptr;
    QAction* showTurtleAction_ = nullptr;
    // Run slowly's speed for F8 and its button: the last chosen in its menu, at first one a
    // learner can follow.
    int slowPace_ = 3;
    StepControls* stepControls_ = nullptr;
    QMenu* examplesMenu_ = nullptr;
    ExampleShelf examples_;
    LanguageHelp* help_ = nullptr;  // made when first asked for
    InsightPanel* const insight_;
    RunController* const runs_;
    WatchRuns* const watch_;
};

}  // namespace zelva
