// Unit1: the program's one window. TForm1 is "Form1": a white client area on which the turtle
// draws, the button "Spustit" (Button1) that starts a run, and the file dialog (OpenDialog1)
// that asks for the script. The form owns, for the life of the program, the run's state (a
// zelva::Runner) and the picture (a RasterCanvas at least as large as the client area, growing
// with it and never shrinking), so the drawing survives every repaint and resize.
// A run is synchronous: Button1Click returns when the script is done, having shown the lines as
// they were drawn; a failure shows the error box, and the window stays usable.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "raster_canvas.h"
#include "runner.h"

class QFileDialog;
class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    using ScriptChooser = zelva::Runner::ScriptChooser;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Children of the form, alive as long as it is.
    QPushButton* const Button1;
    QFileDialog* const OpenDialog1;

    // The run command, bound to Button1's click: reset the turtle, ask for the script with
    // OpenDialog1 (pre-filled with the last confirmed path; cancel keeps that path), clean it
    // into the working copy and interpret it. A failure shows a modal error box owned by the
    // form: stop icon, one OK, the application title as caption.
    void Button1Click();

    // The same run without the error box: the text the box would show, or nothing when the
    // run went through.
    std::optional<QString> runCommand();

    // For tests and unattended runs: from now on a run asks `chooser` for the script instead
    // of showing OpenDialog1 (an empty chooser brings the dialog back). The chooser gets the
    // last confirmed name and returns a confirmed name or nothing for a cancel, as the dialog
    // would; a confirmed name makes its folder the current directory, as the dialog does, so
    // the working copy lands beside the script.
    void setScriptChooser(ScriptChooser chooser);

    // The picture as drawn so far, in device pixels.
    const QImage& picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<std::string> chooseScript(const std::string& lastName);
    std::optional<std::string> showOpenDialog(const std::string& lastName);
    void showDrawn(QRect pictureArea);
    void growPicture();

    zelva::Runner runner_;
    zelva::RasterCanvas canvas_;
    ScriptChooser chooser_;
};

// The single instance, set by the program's start-up for its whole life.
extern TForm1* Form1;
