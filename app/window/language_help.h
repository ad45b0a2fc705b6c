// LanguageHelp: the script language explained in a window of its own (F1, or Help in the main
// window's context menu): the five commands and how each reads its numbers, what the cleaning
// keeps and drops, the colour's parts, the pen, and worked examples, each with its script and
// the picture zelva-render drew of it when the program was built. The text is one document per
// language (help/language_<code>.html in the resources), picked by the installed translation;
// the examples' titles and words are translated strings. A click on an example's picture emits
// exampleChosen() with its file name in the shipped examples; the window runs nothing itself.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace zelva {

inline constexpr char kLanguageHelpName[] = "languageHelp";
inline constexpr char kHelpTextName[] = "helpText";
// Each example's button is named by it and the example's file: "helpExample:house.txt".
inline constexpr char kHelpExampleName[] = "helpExample";

// The help's examples, in the order a learner meets them; each is a file of examples/ whose
// picture the build draws (app/window/CMakeLists.txt lists the same files).
struct HelpExample {
    const char* file;
    const char* title;
    const char* words;
};
inline constexpr HelpExample kHelpExamples[] = {
    {"first-square.txt", QT_TRANSLATE_NOOP("zelva::LanguageHelp", "A square"),
     QT_TRANSLATE_NOOP("zelva::LanguageHelp",
                       "Draw it yourself: write these lines in a text editor and save them as "
                       "square.txt. Click Spustit in the main window and choose square.txt: the "
                       "turtle draws a square, 100 pixels a side. Or click the picture to run "
                       "it at once.")},
    {"square.txt", QT_TRANSLATE_NOOP("zelva::LanguageHelp", "A red square"),
     QT_TRANSLATE_NOOP("zelva::LanguageHelp",
                       "colr sets the colour: blue 0, green 0, red 200. The parts stand one byte "
                       "apart, here an \"x\".")},
    {"star.txt", QT_TRANSLATE_NOOP("zelva::LanguageHelp", "A star"),
     QT_TRANSLATE_NOOP("zelva::LanguageHelp",
                       "pen(0) lifts the pen to move the turtle without a line; five moves with "
                       "turns of 144 degrees close the star.")},
    {"spiral.txt", QT_TRANSLATE_NOOP("zelva::LanguageHelp", "A coloured spiral"),
     QT_TRANSLATE_NOOP("zelva::LanguageHelp",
                       "Each move is a little longer than the one before, and every six moves "
                       "the colour changes.")},
    {"house.txt", QT_TRANSLATE_NOOP("zelva::LanguageHelp", "A house"),
     QT_TRANSLATE_NOOP("zelva::LanguageHelp",
                       "Walls, a roof of turns of 30 and 120 degrees, and a door: the comments "
                       "in capitals say which part is which.")},
};

class LanguageHelp : public QWidget {
    Q_OBJECT

public:
    // A window of its own, shown over `parent` and closed with it.
    explicit LanguageHelp(QWidget* parent);

    // The picture zelva-render drew of the example `file` when the program was built, at the
    // picture's own size; a null image for a file that is not one of kHelpExamples.
    static QImage examplePicture(const QString& file);

signals:
    void exampleChosen(const QString& file);
};

}  // namespace zelva
