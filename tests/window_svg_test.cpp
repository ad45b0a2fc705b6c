// The window's SVG, on Qt's offscreen platform: the lines of the runs since the picture was last
// cleared, however they ran (at once, stepped, slowly), written as zelva-render writes them;
// and, once more lines were drawn than the window keeps, the picture's pixels with a note.
#include <algorithm>
#include <string>

#include <QAction>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QtTest>

#include "app/view/picture_view.h"
#include "app/view/status_overlay.h"
#include "app/window/main_window.h"
#include "tests/support/modal_windows.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_fixture.h"
#include "tests/support/zelva_render.h"

using zelva::MainWindow;
using zelva::test::action;
using zelva::test::strip;
using zelva::test::withModals;

namespace {

// Copied into the scratch folder: a run enters its script's folder and writes the working copy
// there.
const std::string kStarExample = ZELVA_EXAMPLES "/star.txt";
constexpr char kStar[] = "star.txt";

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

class WindowSvgTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void svgOfTheRunsSinceTheClearIsZelvaRendersSvg_data();
    void svgOfTheRunsSinceTheClearIsZelvaRendersSvg();
    void runsThatDoNotClearAddTheirLines();
    void beyondTheBoundTheSvgHoldsThePixelsAndSaysWhy_data();
    void beyondTheBoundTheSvgHoldsThePixelsAndSaysWhy();

private:
    // Saves the picture through the dialog, as the user does, and returns the file's bytes.
    std::string saveAs(const std::string& name);
    // zelva-render's SVG of the star.
    std::string renderedStar();

    zelva::test::WindowFixture window_;
};

void WindowSvgTest::init() {
    QVERIFY(window_.open());
    window_.scratch().write(kStar, zelva::test::readFile(kStarExample));
}

void WindowSvgTest::cleanup() { window_.close(); }

std::string WindowSvgTest::saveAs(const std::string& name) {
    const QString target = QString::fromStdString(window_.scratch().path(name));
    const int dialogs = withModals([&] { window_.form().savePictureAs(); },
                                   [&](QWidget* modal) {
                                       auto* dialog = qobject_cast<QFileDialog*>(modal);
                                       if (!dialog || !zelva::test::typeAndConfirm(*dialog, target))
                                           modal->close();
                                   });
    return dialogs == 1 && window_.scratch().exists(name) ? window_.scratch().read(name) : "";
}

std::string WindowSvgTest::renderedStar() {
    const auto result = zelva::test::render({"--quiet", "--output", "render.svg", kStar},
                                            {.cwd = window_.scratch().path(".")});
    return result.exitCode == 0 ? window_.scratch().read("render.svg") : "";
}

void WindowSvgTest::svgOfTheRunsSinceTheClearIsZelvaRendersSvg_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a run") << "run";
    QTest::newRow("a run after another and Clear picture") << "clear";
    QTest::newRow("every step") << "steps";
    QTest::newRow("a slow run") << "slowly";
}

void WindowSvgTest::svgOfTheRunsSinceTheClearIsZelvaRendersSvg() {
    QFETCH(QString, how);
    MainWindow& form = window_.form();
    if (how == "clear") {
        QCOMPARE(form.runScriptFile(window_.scratch().write("other.txt", "x n(5) d(300)")),
                 std::nullopt);
        action(form, zelva::kClearActionName)->trigger();
    }
    if (how == "steps" || how == "slowly") {
        // Steps start on a white picture, whatever was drawn before.
        QCOMPARE(form.runScriptFile(window_.scratch().write("other.txt", "x n(5) d(300)")),
                 std::nullopt);
        QCOMPARE(form.runScriptFile(kStar), std::nullopt);
        if (how == "steps") {
            form.step();
            while (form.isStepping()) form.step();
        } else {
            form.runSlowly(30);
            QTRY_VERIFY_WITH_TIMEOUT(!form.isStepping(), zelva::test::kWaitLimitMs);
        }
    } else {
        QCOMPARE(form.runScriptFile(kStar), std::nullopt);
    }
    const std::string window = saveAs("window.svg");
    const std::string render = renderedStar();
    QVERIFY(countOf(render, "<path ") >= 5);  // the star's five sides
    QCOMPARE(window, render);
    QVERIFY(!strip(form).text().contains(QStringLiteral("SVG")));
}

// The picture keeps the earlier lines, and so does its SVG.
void WindowSvgTest::runsThatDoNotClearAddTheirLines() {
    MainWindow& form = window_.form();
    QCOMPARE(form.runScriptFile(kStar), std::nullopt);
    QCOMPARE(form.runScriptFile(kStar), std::nullopt);
    const std::string twice = saveAs("twice.svg");
    const std::string once = renderedStar();
    // The second star's lines follow the first's under the same pen.
    const auto linesOf = [](const std::string& svg) {
        const auto from = svg.find("<path ");
        return svg.substr(from, svg.rfind("/>") + 2 - from);
    };
    QCOMPARE(countOf(twice, "<path "), 2 * countOf(once, "<path "));
    QVERIFY(twice.find(linesOf(once)) != std::string::npos);
    QVERIFY(twice.find(linesOf(once)) != twice.rfind(linesOf(once)));
}

void WindowSvgTest::beyondTheBoundTheSvgHoldsThePixelsAndSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("svg") << "picture.svg";
    QTest::newRow("extension in capitals") << "picture.SVG";
}

void WindowSvgTest::beyondTheBoundTheSvgHoldsThePixelsAndSaysWhy() {
    QFETCH(QString, name);
    MainWindow& form = window_.form();
    form.resize(700, 600);
    QTRY_COMPARE(form.size(), QSize(700, 600));
    auto* view = form.findChild<zelva::PictureView*>(QLatin1String(zelva::kPictureViewName));
    QVERIFY(view);
    view->canvas().keepAtMost(3);
    // Three lines are kept; the fourth, up through the button's row, is one too many.
    const std::string fourLines = "x n(1) d(10) d(10) d(10) d(350) lzzz(90) d(200)";
    QCOMPARE(form.runScriptFile(window_.scratch().write("four.txt", fourLines)), std::nullopt);
    saveAs(name.toStdString());

    // The client area's pixels in an SVG of its size, as exactly as a PNG holds them.
    QImageReader reader(QString::fromStdString(window_.scratch().path(name.toStdString())));
    QCOMPARE(reader.format(), QByteArray("svg"));
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), QSize(700, 600));
    QCOMPARE(saved, form.picture().copy(0, 0, 700, 600));
    QCOMPARE(saved.pixelColor(325, 20), zelva::test::kBlack);  // under the button
    QVERIFY(strip(form).isVisible());
    QCOMPARE(strip(form).text(),
             QStringLiteral("This SVG holds the picture's pixels, not its lines: more than 3 lines "
                            "were drawn since the picture was last cleared, more than the window "
                            "keeps."));

    // Cleared, the picture keeps its lines again.
    action(form, zelva::kClearActionName)->trigger();
    QCOMPARE(form.runScriptFile(window_.scratch().write("three.txt", "x n(1) d(10) d(10) d(10)")),
             std::nullopt);
    const std::string lines = saveAs("lines.svg");
    QCOMPARE(countOf(lines, "<path "), std::size_t{3});
    QCOMPARE(countOf(lines, "<image"), std::size_t{0});
}

QTEST_MAIN(WindowSvgTest)
#include "window_svg_test.moc"
