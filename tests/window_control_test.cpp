// How the window's runs and steps are stopped, started and explained, on Qt's offscreen
// platform: Esc and a close end a run, a step or the rest of the steps wherever they are, also
// in gigabytes without a command; steps and Run slowly build the picture up from white; the
// Commands window always says what it has or why it has nothing; Clear picture takes the lines
// the tooltips name with it; a newer run's explanation takes the place of the one still going.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "app/insight/commands_window.h"
#include "app/insight/run_insight.h"
#include "app/view/picture_view.h"
#include "app/view/status_overlay.h"
#include "app/window/main_window.h"
#include "canvas/raster_canvas.h"
#include "runner/run/runner.h"
#include "tests/support/event_waits.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wait_until.h"
#include "tests/support/window_fixture.h"

using zelva::MainWindow;
using zelva::StatusOverlay;
using zelva::test::action;
using zelva::test::kArrow;
using zelva::test::kBlack;
using zelva::test::kRed;
using zelva::test::kWaitLimitMs;
using zelva::test::kWhite;
using zelva::test::ScratchDir;
using zelva::test::shownAt;
using zelva::test::strip;

namespace {

// `head`, then a hole of `gap` bytes that reads as zeros (the cleaning drops them) without
// taking the disk's room, then `tail`.
void writeSparse(const std::string& name, const std::string& head, std::uint64_t gap,
                 const std::string& tail) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    const off_t end = static_cast<off_t>(head.size() + gap);
    QCOMPARE(::pwrite(fd, tail.data(), tail.size(), end), static_cast<ssize_t>(tail.size()));
    ::close(fd);
}

// What the Commands window says above its list. The window is closed again and the keys go to
// the main window, as after a click on it.
QString commandsSummary(MainWindow& form) {
    action(form, zelva::kShowCommandsActionName)->trigger();
    auto* commands = form.findChild<QWidget*>(QLatin1String(zelva::kCommandsWindowName));
    const QString summary = commands ? commands->findChild<QLabel*>()->text() : QString();
    if (commands) commands->close();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return QStringLiteral("(the window stays inactive)");
    return summary;
}

// What zelva-render draws of `scripts`, one run after the other on one picture.
QImage headlessPicture(const std::vector<std::string>& scripts) {
    ScratchDir folder(ScratchDir::Cwd::Keep);
    zelva::test::CurrentFolder inside(folder.path());
    zelva::Runner runner;
    zelva::RasterCanvas canvas;
    for (std::size_t i = 0; i < scripts.size(); ++i)
        runner.run(folder.write("script" + std::to_string(i) + ".txt", scripts[i]), canvas);
    return canvas.image();
}

// The threads of this process that bear its name, as threads started without a name of their
// own do (Qt's bear names of their own), by their ids.
std::set<std::string> unnamedThreads() {
    const auto nameOf = [](const std::filesystem::path& task) {
        std::ifstream comm(task / "comm");
        std::string name;
        std::getline(comm, name);
        return name;
    };
    const std::string ours = nameOf("/proc/self");
    const std::string self = std::to_string(::getpid());
    std::set<std::string> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string id = task.path().filename();
        if (id != self && nameOf(task.path()) == ours) threads.insert(id);
    }
    return threads;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class WindowControlTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runsDrawWhatZelvaRenderDraws_data();
    void runsDrawWhatZelvaRenderDraws();
    void stepsBeginOnAWhitePictureWithTheNewWindowsPen();
    void stopEndsTheFirstStepWhileTheScriptIsCleaned_data();
    void stopEndsTheFirstStepWhileTheScriptIsCleaned();
    void stopEndsTheRestInAStretchWithoutCommands_data();
    void stopEndsTheRestInAStretchWithoutCommands();
    void runSlowlyShowsEachCommandAndPausesAtAStep();
    void escDuringARunSaysStoppedOnTheStrip();
    void commandsWindowSaysWhyItHasNoCommands();
    void clearTakesTheLinesOfTheTooltipsAndTheHighlight();
    void aNewerRunsExplanationTakesThePlaceOfTheOneGoing();
    void closeWhileExplainingClosesTheWindow();

private:
    // Runs `bytes` as script.txt, the last chosen script from then on.
    std::string run(const std::string& bytes);
    // `then` once a run or a step is going on and gives the window its turn.
    void whenRunning(std::function<void()> then);
    void press(Qt::Key key) { QTest::keyClick(&window_.form(), key); }

    zelva::test::WindowFixture window_;
};

void WindowControlTest::init() { QVERIFY(window_.open()); }

void WindowControlTest::cleanup() { window_.close(); }

void WindowControlTest::whenRunning(std::function<void()> then) {
    auto* poll = new QTimer(&window_.form());
    connect(poll, &QTimer::timeout, poll, [this, poll, then = std::move(then)] {
        if (!window_.form().isRunning()) return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start(0);
}

std::string WindowControlTest::run(const std::string& bytes) {
    const std::string script = window_.scratch().write("script.txt", bytes);
    const auto failure = window_.form().runScriptFile(script);
    if (failure) qWarning() << "run failed:" << *failure;
    return script;
}

void WindowControlTest::runsDrawWhatZelvaRenderDraws_data() {
    QTest::addColumn<std::vector<std::string>>("scripts");
    for (const char* name : {"square.txt", "spiral.txt", "star.txt"}) {
        QTest::newRow(name) << std::vector<std::string>{
            zelva::test::readFile(std::string(ZELVA_EXAMPLES) + "/" + name)};
    }
    // The second run goes on with the pen, the place and the heading the first one left.
    QTest::newRow("a run after a run")
        << std::vector<std::string>{"xpen(7) colr(0x0x255) n(40) hz(45)", "xd(200) vl(90) d(50)"};
    QTest::newRow("lines far outside") << std::vector<std::string>{
        "xn(3) d(2000000000) hz(91) d(2000000000) hz(91) d(2000000000)"};
}

// A run from the button or F5 draws what zelva-render draws of the same scripts, one after the
// other, on a picture of its own.
void WindowControlTest::runsDrawWhatZelvaRenderDraws() {
    QFETCH(std::vector<std::string>, scripts);
    for (const std::string& script : scripts) {
        window_.scratch().write("script.txt", script);
        if (&script == &scripts.front()) {
            QCOMPARE(window_.form().runScriptFile(window_.scratch().path("script.txt")),
                     std::nullopt);
        } else {
            press(Qt::Key_F5);
        }
    }
    const QImage window = window_.form().picture().copy(QRect(QPoint(0, 0), zelva::kClientSize));
    QCOMPARE(window, headlessPicture(scripts));
}

// As the watch draws: the script's own picture, whatever the runs before left.
void WindowControlTest::stepsBeginOnAWhitePictureWithTheNewWindowsPen() {
    run("xczzzz0)0)255) n(5) d(100)");
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kRed);
    window_.scratch().write("script.txt", "xn(1) hz(90) d(50)");
    press(Qt::Key_F10);
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kWhite);
    press(Qt::Key_F10);
    press(Qt::Key_F10);
    QCOMPARE(window_.form().picture().pixelColor(425, 400), kBlack);
    QCOMPARE(window_.form().picture().pixelColor(425, 401), kWhite);  // one pixel wide
}

void WindowControlTest::stopEndsTheFirstStepWhileTheScriptIsCleaned_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("Esc") << false;
    QTest::newRow("a close") << true;
}

// The first step cleans the whole script, as a run does: 4 GiB with a command at either end.
void WindowControlTest::stopEndsTheFirstStepWhileTheScriptIsCleaned() {
    QFETCH(bool, close);
    run("xn(1) d(10)");
    QVERIFY(::unlink(zelva::kWorkingCopyName) == 0);
    writeSparse(window_.scratch().path("script.txt"), "xn(3) d(100)", std::uint64_t{4} << 30,
                "d(50)");
    whenRunning([this, close] { close ? void(window_.form().close()) : press(Qt::Key_Escape); });
    press(Qt::Key_F10);
    QVERIFY(!window_.form().isStepping());
    QVERIFY(!window_.form().isRunning());
    // The copy it did not finish is gone; nothing ran.
    QVERIFY(!window_.scratch().exists(zelva::kWorkingCopyName));
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kWhite);
    if (close) {
        QVERIFY(!window_.form().isVisible());
    } else {
        QVERIFY(window_.form().isVisible());
        QCOMPARE(strip(window_.form()).text(), QStringLiteral("Stopped."));
    }
}

void WindowControlTest::stopEndsTheRestInAStretchWithoutCommands_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("Esc") << false;
    QTest::newRow("a close") << true;
}

// Bytes the working copy keeps that no command reads, megabytes of them between two commands.
void WindowControlTest::stopEndsTheRestInAStretchWithoutCommands() {
    QFETCH(bool, close);
    run("xn(3) d(100)" + std::string(std::size_t{8} << 20, 'a') + "hz(90) d(50)");
    press(Qt::Key_F10);
    press(Qt::Key_F10);
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kBlack);
    whenRunning([this, close] { close ? void(window_.form().close()) : press(Qt::Key_Escape); });
    press(Qt::Key_F5);  // the rest
    QVERIFY(!window_.form().isStepping());
    QVERIFY(!window_.form().isRunning());
    QCOMPARE(window_.form().picture().pixelColor(425, 300), kWhite);  // hz(90) d(50) never ran
    if (close) {
        QVERIFY(!window_.form().isVisible());
    } else {
        QCOMPARE(strip(window_.form()).text(), QStringLiteral("Stopped after command #2."));
    }
}

void WindowControlTest::runSlowlyShowsEachCommandAndPausesAtAStep() {
    run("xn(3) d(100) hz(90) d(50)");
    QMenu* speeds = action(window_.form(), zelva::kRunSlowlyActionName)->menu();
    const auto speed = [speeds](int perSecond) {
        return speeds->findChild<QAction*>(QLatin1String(zelva::kRunSlowlyActionName) +
                                           QString::number(perSecond));
    };
    speed(1)->trigger();
    QVERIFY(window_.form().isStepping());
    // One command a second: the first, n(3), shows the turtle where it starts. Looked at after
    // every turn of the event loop, so that the next command cannot have come before the step.
    QVERIFY(zelva::test::processEventsUntil(
        [this] { return strip(window_.form()).text().startsWith(QStringLiteral("1:2 #1 ")); }));
    QCOMPARE(shownAt(window_.form(), 400, 392), kArrow);
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kWhite);
    press(Qt::Key_F10);  // a step: from here on one at a time
    QVERIFY(strip(window_.form()).text().startsWith(QStringLiteral("1:7 #2 ")));
    QCOMPARE(window_.form().picture().pixelColor(400, 350), kBlack);
    QVERIFY(window_.form().isStepping());
    speed(30)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window_.form().isStepping(), kWaitLimitMs);
    QCOMPARE(strip(window_.form()).text(), QStringLiteral("End of the script after command #4."));
    QCOMPARE(window_.form().picture().pixelColor(425, 300), kBlack);
    QCOMPARE(shownAt(window_.form(), 458, 300), kWhite);  // the turtle is gone with the steps
    QVERIFY(commandsSummary(window_.form()).startsWith(QStringLiteral("4 commands, 0 warnings.")));
}

// Where the user looks, as a stopped step does, not only in the Commands window.
void WindowControlTest::escDuringARunSaysStoppedOnTheStrip() {
    whenRunning([this] { press(Qt::Key_Escape); });
    run("xn(1)" + std::string(std::size_t{4} << 20, 'a') + "d(10)");
    QVERIFY(!window_.form().isRunning());
    QVERIFY(strip(window_.form()).isVisible());
    QCOMPARE(strip(window_.form()).tone(), StatusOverlay::Tone::Note);
    QCOMPARE(strip(window_.form()).text(), QStringLiteral("Stopped."));
}

void WindowControlTest::commandsWindowSaysWhyItHasNoCommands() {
    QCOMPARE(commandsSummary(window_.form()), QStringLiteral("No script has run yet."));

    QVERIFY(window_.form().runScriptFile(window_.scratch().path("missing.txt")));
    QCOMPARE(commandsSummary(window_.form()),
             QStringLiteral("No explanation: the run failed: File not found."));

    whenRunning([this] { press(Qt::Key_Escape); });
    run("xn(1)" + std::string(std::size_t{4} << 20, 'a') + "d(10)");
    QCOMPARE(commandsSummary(window_.form()),
             QStringLiteral("No explanation: the run was stopped."));

    run("xn(1) d(10) h(90)");
    window_.form().waitForInsight();
    QCOMPARE(commandsSummary(window_.form()), QStringLiteral("3 commands, 1 warnings."));

    press(Qt::Key_F10);
    press(Qt::Key_Escape);
    QCOMPARE(commandsSummary(window_.form()),
             QStringLiteral("No explanation: the run was stopped."));
}

void WindowControlTest::clearTakesTheLinesOfTheTooltipsAndTheHighlight() {
    run("xn(5) czzzz0)0)255) d(100)");
    window_.form().waitForInsight();
    QWidget* picture = window_.form().findChild<QWidget*>(QLatin1String(zelva::kPictureViewName));
    const auto hover = [picture] {
        QToolTip::hideText();  // it fades: a new one could not be told from it
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return true;
        const QPoint at(400, 350);
        QHelpEvent event(QEvent::ToolTip, at, picture->mapToGlobal(at));
        QCoreApplication::sendEvent(picture, &event);
        return QToolTip::isVisible();
    };
    QVERIFY(hover());
    action(window_.form(), zelva::kShowCommandsActionName)->trigger();
    auto* table = window_.form().findChild<QTableView*>(QLatin1String(zelva::kCommandsTableName));
    table->setCurrentIndex(table->model()->index(2, 0));
    QTRY_VERIFY(shownAt(window_.form(), 404, 350) != kWhite);

    action(window_.form(), zelva::kClearActionName)->trigger();
    QVERIFY(!hover());
    QTRY_COMPARE(shownAt(window_.form(), 404, 350), kWhite);
    QCOMPARE(shownAt(window_.form(), 400, 350), kWhite);
}

// The first run's explanation takes long; the second run's is the one shown, and the first one's
// never comes after it.
void WindowControlTest::aNewerRunsExplanationTakesThePlaceOfTheOneGoing() {
    // The explanations' jobs are the unnamed threads started from here on (a sanitizer's
    // runtime may have one of its own).
    const std::set<std::string> before = unnamedThreads();
    const auto explainingThreads = [&before] {
        int count = 0;
        for (const std::string& id : unnamedThreads()) count += before.count(id) == 0 ? 1 : 0;
        return count;
    };
    std::string many = "xn(1)";
    for (int i = 0; i < 200000; ++i) many += "d(1)hz(90)";
    run(many);
    run("xn(1) d(10) hz(90) d(10)");
    const auto insight = window_.form().waitForInsight();
    QVERIFY(insight);
    QCOMPARE(insight->commandCount, std::uint64_t{4});
    // Once the first job has ended and what it queued has been handled: it has nothing more to say.
    QVERIFY(zelva::test::processEventsUntil([&] { return explainingThreads() == 0; }));
    QVERIFY(zelva::test::processEventsSoFar());
    QVERIFY(commandsSummary(window_.form()).startsWith(QStringLiteral("4 commands,")));
}

// Nobody waits for an explanation the window no longer needs.
void WindowControlTest::closeWhileExplainingClosesTheWindow() {
    std::string wide = "xn(2000)";
    for (int i = 0; i < 6000; ++i) wide += "d(800)d(-800)";
    run(wide);
    QVERIFY(commandsSummary(window_.form()).startsWith(QStringLiteral("Explaining the script...")));
    window_.form().close();
    QVERIFY(!window_.form().isVisible());
    window_.closeForm();  // stops and ends the explaining
}

QTEST_MAIN(WindowControlTest)
#include "window_control_test.moc"
