// The window teaches its language and hands out its examples, on Qt's offscreen platform: F1
// and Help open the help in a window of its own; each of the help's pictures is the one
// zelva-render draws of its example; a click on a picture, or an entry of Examples, runs the
// learner's own copy of the example in the main window; a learner's edits are never replaced;
// without examples the menu says so.
#include <filesystem>
#include <optional>
#include <string>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>

#include "app/window/example_shelf.h"
#include "app/window/language_help.h"
#include "app/window/main_window.h"
#include "tests/support/modal_windows.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/window_fixture.h"
#include "tests/support/zelva_render.h"

using zelva::ExampleShelf;
using zelva::LanguageHelp;
using zelva::MainWindow;
using zelva::test::action;
using zelva::test::readFile;
using zelva::test::writeFile;

namespace {

namespace fs = std::filesystem;

// What zelva-render draws of `script`, run in `folder`.
QImage rendered(const std::string& script, const std::string& folder) {
    const std::string picture = folder + "/rendered.png";
    const auto result =
        zelva::test::render({"--quiet", "--output", picture, script}, {.cwd = folder});
    if (result.exitCode != 0) return {};
    return QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32);
}

QImage shown(MainWindow& form) { return form.picture().convertToFormat(QImage::Format_RGB32); }

QWidget* helpWindow(MainWindow& form) {
    return form.findChild<QWidget*>(QLatin1String(zelva::kLanguageHelpName));
}

QToolButton* exampleButton(QWidget& help, const char* file) {
    return help.findChild<QToolButton*>(QLatin1String(zelva::kHelpExampleName) + u':' +
                                        QLatin1String(file));
}

}  // namespace

class WindowHelpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpOpensInAWindowOfItsOwn_data();
    void helpOpensInAWindowOfItsOwn();
    void helpPicturesAreWhatZelvaDraws();
    void clickOnAnExampleRunsIt();
    void examplesMenuRunsTheLearnersCopy();
    void programFindsTheExamplesFromTheBuildTree();
    void copiesKeepTheLearnersEdits_data();
    void copiesKeepTheLearnersEdits();
    void withoutExamplesTheMenuSaysSo();

private:
    // The fixture's window, its examples copied into the scratch folder's "own".
    void useShelf(const fs::path& shipped);
    std::string own() const { return fixture_.scratch().path("own"); }

    zelva::test::WindowFixture fixture_;
};

void WindowHelpTest::init() {
    QVERIFY(fixture_.open());
    useShelf(ZELVA_EXAMPLES);
}

void WindowHelpTest::cleanup() { fixture_.close(); }

void WindowHelpTest::useShelf(const fs::path& shipped) {
    fixture_.form().setExampleShelf(ExampleShelf(shipped, own()));
}

void WindowHelpTest::helpOpensInAWindowOfItsOwn_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("F1") << true;
    QTest::newRow("Help in the context menu") << false;
}

void WindowHelpTest::helpOpensInAWindowOfItsOwn() {
    QFETCH(bool, byKey);
    MainWindow& form = fixture_.form();
    const QSize size = form.size();
    QVERIFY(!helpWindow(form));
    if (byKey) {
        QTest::keyClick(&form, Qt::Key_F1);
    } else {
        QAction* help = action(form, zelva::kHelpActionName);
        QVERIFY(help && form.actions().contains(help));
        help->trigger();
    }
    QWidget* help = helpWindow(form);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    // The main window keeps its look.
    QCOMPARE(form.size(), size);
    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    const auto* text = help->findChild<QLabel*>(QLatin1String(zelva::kHelpTextName));
    QVERIFY(text && text->text().contains(QStringLiteral("forward(100)")));
}

void WindowHelpTest::helpPicturesAreWhatZelvaDraws() {
    action(fixture_.form(), zelva::kHelpActionName)->trigger();
    QWidget* help = helpWindow(fixture_.form());
    QVERIFY(help);
    // The square a newcomer is told to write comes first, whole, as the file has it.
    QCOMPARE(QLatin1String(zelva::kHelpExamples[0].file), QLatin1String("first-square.txt"));
    QString text;
    for (const QLabel* label : help->findChildren<QLabel*>()) text += label->text();
    const QString square =
        QString::fromStdString(readFile(std::string(ZELVA_EXAMPLES) + "/first-square.txt"));
    QVERIFY2(text.contains(square.trimmed().toHtmlEscaped()), qPrintable(text));
    for (const zelva::HelpExample& example : zelva::kHelpExamples) {
        QVERIFY2(exampleButton(*help, example.file), example.file);
        const QImage picture = LanguageHelp::examplePicture(QLatin1String(example.file));
        QVERIFY2(!picture.isNull(), example.file);
        const QImage expected =
            rendered(std::string(ZELVA_EXAMPLES) + "/" + example.file, fixture_.scratch().path());
        QVERIFY2(!expected.isNull(), example.file);
        QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) == expected, example.file);
    }
}

void WindowHelpTest::clickOnAnExampleRunsIt() {
    MainWindow& form = fixture_.form();
    QTest::keyClick(&form, Qt::Key_F1);
    QWidget* help = helpWindow(form);
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    for (const char* file : {"first-square.txt", "house.txt"}) {
        form.clearPicture();
        QTest::mouseClick(exampleButton(*help, file), Qt::LeftButton);
        QVERIFY2(shown(form) ==
                     rendered(std::string(ZELVA_EXAMPLES) + "/" + file, fixture_.scratch().path()),
                 file);
        QCOMPARE(readFile(own() + "/" + file), readFile(std::string(ZELVA_EXAMPLES) + "/" + file));
    }
}

void WindowHelpTest::examplesMenuRunsTheLearnersCopy() {
    MainWindow& form = fixture_.form();
    QMenu* menu = action(form, zelva::kExamplesActionName)->menu();
    QVERIFY(menu);
    QStringList listed;
    for (const QAction* entry : menu->actions()) listed << entry->text();
    QCOMPARE(listed, QDir(QStringLiteral(ZELVA_EXAMPLES))
                         .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name));

    const auto choose = [&] {
        form.clearPicture();
        form.findChild<QAction*>(QLatin1String(zelva::kExamplesActionName) +
                                 QStringLiteral(":star.txt"))
            ->trigger();
    };
    choose();
    const std::string copy = own() + "/star.txt";
    QCOMPARE(shown(form), rendered(std::string(ZELVA_EXAMPLES) + "/star.txt", own()));
    // The working copy lands beside the learner's copy, never beside the shipped one.
    QVERIFY(fs::exists(own() + "/specialneupravenysoubor13579.txt"));
    QVERIFY(!fs::exists(std::string(ZELVA_EXAMPLES) + "/specialneupravenysoubor13579.txt"));

    // The learner edits the copy; choosing the example again runs the edit, which stays.
    const std::string edit = "AN EDIT\npen(4) colr(0x0x255) forward(150)\n";
    writeFile(copy, edit);
    choose();
    QCOMPARE(readFile(copy), edit);
    QCOMPARE(shown(form), rendered(copy, own()));
    // And Run again runs it too: it is the last chosen script.
    form.clearPicture();
    action(form, zelva::kRunAgainActionName)->trigger();
    QCOMPARE(shown(form), rendered(copy, own()));
}

void WindowHelpTest::programFindsTheExamplesFromTheBuildTree() {
    const std::vector<std::string> names = ExampleShelf::forThisProgram().names();
    QVERIFY(!names.empty());
    QCOMPARE(names, ExampleShelf(ZELVA_EXAMPLES, own()).names());
}

void WindowHelpTest::copiesKeepTheLearnersEdits_data() {
    // What the shipped file was at the last copy, what the copy holds now (nothing: no copy
    // yet), what is shipped now, and what the copy must hold after the choice.
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("copyNow");
    QTest::addColumn<QString>("shippedNow");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first choice") << QString() << QString() << "old"
                                  << "old";
    QTest::newRow("untouched, shipped the same") << "old"
                                                 << "old"
                                                 << "old"
                                                 << "old";
    QTest::newRow("untouched, shipped updated") << "old"
                                                << "old"
                                                << "new"
                                                << "new";
    QTest::newRow("edited, shipped the same") << "old"
                                              << "mine"
                                              << "old"
                                              << "mine";
    QTest::newRow("edited, shipped updated") << "old"
                                             << "mine"
                                             << "new"
                                             << "mine";
    QTest::newRow("edited back to the shipped") << "old"
                                                << "new"
                                                << "new"
                                                << "new";
    QTest::newRow("put there by the learner") << QString() << "mine"
                                              << "new"
                                              << "mine";
}

void WindowHelpTest::copiesKeepTheLearnersEdits() {
    QFETCH(QString, copied);
    QFETCH(QString, copyNow);
    QFETCH(QString, shippedNow);
    QFETCH(QString, expected);
    const zelva::test::ScratchDir scratch(zelva::test::ScratchDir::Cwd::Keep);
    const ExampleShelf shelf(scratch.path("shipped"), scratch.path("own"));
    fs::create_directories(scratch.path("shipped"));
    const std::string shipped = scratch.path("shipped/a.txt");
    if (!copied.isNull()) {
        writeFile(shipped, copied.toStdString());
        shelf.ownCopy("a.txt");
    }
    if (!copyNow.isNull()) {
        fs::create_directories(scratch.path("own"));
        writeFile(scratch.path("own/a.txt"), copyNow.toStdString());
    }
    writeFile(shipped, shippedNow.toStdString());
    QCOMPARE(shelf.ownCopy("a.txt"), fs::path(scratch.path("own/a.txt")));
    QCOMPARE(QString::fromStdString(readFile(scratch.path("own/a.txt"))), expected);
    // Only the examples are in sight in the learner's folder.
    QCOMPARE(QString::fromStdString(scratch.listing("own")), QStringLiteral(".shipped a.txt"));
}

void WindowHelpTest::withoutExamplesTheMenuSaysSo() {
    MainWindow& form = fixture_.form();
    useShelf(fixture_.scratch().path("missing"));
    QMenu* menu = action(form, zelva::kExamplesActionName)->menu();
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("No examples found"));
    QVERIFY(!menu->actions()[0]->isEnabled());

    // The help still shows its examples; a click says the example is missing and runs nothing.
    action(form, zelva::kHelpActionName)->trigger();
    QWidget* help = helpWindow(form);
    QVERIFY(help);
    std::optional<QString> box;
    zelva::test::withModals([&] { exampleButton(*help, "first-square.txt")->click(); },
                            [&](QWidget* modal) {
                                if (auto* shownBox = qobject_cast<QMessageBox*>(modal))
                                    box = shownBox->text();
                                modal->close();
                            });
    QCOMPARE(box, QStringLiteral("File not found."));
    QImage white(shown(form).size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(shown(form), white);
}

QTEST_MAIN(WindowHelpTest)
#include "window_help_test.moc"
