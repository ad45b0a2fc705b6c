// zelva-render from the outside: exit codes, messages, the trace and the picture.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "runner/files/working_copy.h"
#include "tests/support/failure_cases.h"
#include "tests/support/folder_contents.h"
#include "tests/support/protected_copies.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/socket_file.h"
#include "tests/support/wait_until.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::FailureCase;
using test::makeSocket;
using test::ProgramResult;
using test::render;
using test::RunOptions;
using test::ScratchDir;

TEST(CliTest, DrawsTheScriptIntoThePictureAndLeavesTheWorkingCopyHere) {
    ScratchDir dir;
    dir.write("script.txt", "SQUARE\npen(1) forward(100) right(90) forward(100)\n");
    const auto result = render({"--output", "out.png", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(dir.read(kWorkingCopyName), "pen(1)forward(100)right(90)forward(100)");
    const QImage picture(QString::fromStdString(dir.path("out.png")));
    ASSERT_EQ(picture.size(), QSize(792, 766));
    EXPECT_EQ(picture.pixel(400, 350), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(450, 300), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(450, 350), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(401, 350), qRgb(255, 255, 255));
}

TEST(CliTest, TracePrintsEveryDrawingCallInOrder) {
    ScratchDir dir;
    dir.write("script.txt", "x pen(3) colr(255)0)0) forward(-10)");
    const auto result = render({"--trace", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "setPenWidth 3\nsetPenColor 0xff0000\nmoveTo 400 400\nlineTo 400 410\n");
}

// A trace that cannot be written ends the run at the first write that fails, as the listing
// does: the picture, written all the same, then lacks what the script draws after that point.
// The trace of the script's to-and-fro is megabytes long, well past the first write; its last
// line, red, is drawn only by a run that goes to the end.
TEST(CliTest, TraceThatCannotBeWrittenEndsTheRun) {
    ScratchDir dir;
    std::string script = "x pen(1)";
    for (int i = 0; i < 100'000; ++i) script += " forward(1) right(180)";
    dir.write("script.txt", script + " colr(0x0x255) forward(50)");
    enum class Output { Read, ReaderGone, FullDisk };
    const struct {
        const char* name;
        Output output;
        int exitCode;
        const char* err;
    } table[] = {
        {"read", Output::Read, 0, ""},
        {"reader gone", Output::ReaderGone, 1, "zelva-render: cannot write the trace\n"},
        {"/dev/full", Output::FullDisk, 1, "zelva-render: cannot write the trace\n"},
    };
    for (const auto& row : table) {
        int trace = test::kCapture;
        if (row.output == Output::ReaderGone) {
            int pipeEnds[2];
            ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
            ::close(pipeEnds[0]);
            trace = pipeEnds[1];
        } else if (row.output == Output::FullDisk) {
            trace = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            ASSERT_GE(trace, 0);
        }
        // With SIGPIPE ignored, as some shells and programs leave it: a write then fails.
        RunOptions options{.cwd = dir.path(),
                           .lastStep = [] { return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }};
        const auto result = test::finishProgram(test::startRender(
            {"--trace", "--output", "out.svg", "script.txt"}, options, {.out = trace}));
        if (trace >= 0) ::close(trace);
        EXPECT_EQ(result.exitCode, row.exitCode) << row.name;
        EXPECT_EQ(result.err, row.err) << row.name;
        const bool drewTheEnd = dir.read("out.svg").find("#ff0000") != std::string::npos;
        EXPECT_EQ(drewTheEnd, row.output == Output::Read) << row.name;
    }
}

TEST(CliTest, ExamplesRunCleanly) {
    // Every example, also one added later: the package ships them all and the window offers them.
    std::vector<std::string> examples;
    for (const auto& entry : std::filesystem::directory_iterator(ZELVA_EXAMPLES)) {
        if (entry.path().extension() == ".txt") examples.push_back(entry.path().stem().string());
    }
    ASSERT_GE(examples.size(), 5u);
    for (const std::string& example : examples) {
        ScratchDir dir;
        const auto result =
            render({"--output", "out.png", std::string(ZELVA_EXAMPLES) + "/" + example + ".txt"},
                   {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 0) << example << ": " << result.err;
        EXPECT_EQ(result.err, "") << example << " is written with care: no warnings";
        const QImage picture(QString::fromStdString(dir.path("out.png")));
        EXPECT_NE(picture.pixel(400, 400), 0u);
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                inked += picture.pixel(x, y) != qRgb(255, 255, 255);
        }
        EXPECT_GT(inked, 500) << example << " draws something";
    }
}

class CliFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailureTest, PrintsTheMessageExitsOneAndLeavesTheFolderAsItWas) {
    const FailureCase& row = GetParam();
    ScratchDir dir(ScratchDir::Cwd::Keep);
    ScratchDir pictures(ScratchDir::Cwd::Keep);
    ASSERT_EQ(::chmod(pictures.path().c_str(), 0777), 0);  // also for a run as nobody
    const test::FailureRun run = test::prepareFailure(row, dir);
    const std::string before = test::folderContents(dir.path());
    RunOptions options = row.options;
    options.cwd = run.folder;

    const auto result = render({"--output", pictures.path("out.png"), *run.script}, options);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, std::string("zelva-render: ") + row.boxText + "\n");
    EXPECT_EQ(test::folderContents(dir.path()), before);
    // The picture drawn so far (nothing) is still written.
    const QImage picture(QString::fromStdString(pictures.path("out.png")));
    ASSERT_EQ(picture.size(), QSize(792, 766));
    EXPECT_EQ(picture.pixel(400, 400), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Rows, CliFailureTest,
                         ::testing::ValuesIn(test::failureCasesFor(test::frontEnd::kCli)),
                         [](const auto& info) { return std::string(info.param.name); });

// --output, whatever is at the name. A row plants what it needs and may hand back a descriptor
// to keep open during the run (-1 for none); its check then looks at what the run left.
struct OutputCase {
    const char* name;
    std::string output;
    int exitCode;
    bool refusedBeforeTheRun;  // then nothing at all is written
    std::string err;           // whole, or only its start when it ends with "..."
    std::function<int(const ScratchDir&)> plant;
    std::function<void(const ScratchDir&, const ProgramResult&, int kept)> check;
    bool asNobodyWhenRoot = false;
    std::string script = "script.txt";
};

class CliOutputTest : public ::testing::TestWithParam<OutputCase> {};

const char kScript[] = "x pen(1) forward(10)";

constexpr bool kRefused = true;
constexpr bool kRuns = false;

bool isPng(const std::string& bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

struct stat entryAt(const std::string& path) {
    struct stat entry {};
    EXPECT_EQ(::lstat(path.c_str(), &entry), 0) << path;
    return entry;
}

// The picture replaced whatever was at `name` in the folder: a file of our own now.
void expectPictureFileAt(const ScratchDir& dir, const std::string& name) {
    EXPECT_TRUE(S_ISREG(entryAt(dir.path(name)).st_mode)) << name;
    EXPECT_TRUE(isPng(dir.read(name))) << name;
}

std::string readAll(int fd) {
    std::string bytes;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, std::size_t(got));
    return bytes;
}

int plantNothing(const ScratchDir&) { return -1; }

int plantSymlink(const std::string& target, const std::string& at) {
    EXPECT_EQ(::symlink(target.c_str(), at.c_str()), 0);
    return -1;
}

TEST_P(CliOutputTest, WritesThePictureWhereTheRulesSay) {
    const OutputCase& row = GetParam();
    if (row.asNobodyWhenRoot && !test::runningAsRoot()) GTEST_SKIP() << "needs root to plant";
    ScratchDir dir;
    dir.write(row.script, kScript);
    // A previous working copy that a run as nobody may replace too.
    ASSERT_EQ(::chmod(dir.write(kWorkingCopyName, "previous").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const int kept = row.plant(dir);
    if (kept == -2) GTEST_SKIP() << "cannot plant this here";
    const auto result = render({"--output", row.output, row.script},
                               {.cwd = dir.path(), .unprivileged = row.asNobodyWhenRoot});
    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    if (row.err.ends_with("...")) {
        EXPECT_TRUE(result.err.starts_with(row.err.substr(0, row.err.size() - 3))) << result.err;
    } else {
        EXPECT_EQ(result.err, row.err);
    }
    EXPECT_EQ(dir.read(kWorkingCopyName),
              row.refusedBeforeTheRun ? "previous" : "xpen(1)forward(10)");
    EXPECT_EQ(dir.read(row.script), kScript);
    row.check(dir, result, kept);
    if (kept >= 0) ::close(kept);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliOutputTest,
    ::testing::Values(
        OutputCase{"NewFile", "pic.png", 0, kRuns, "", plantNothing,
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       expectPictureFileAt(dir, "pic.png");
                   }},
        // The link is replaced by the picture; what it points to keeps its bytes.
        OutputCase{"LinkToAFile", "pic.png", 0, kRuns, "",
                   [](const ScratchDir& dir) {
                       dir.write("mine.txt", "mine");
                       return plantSymlink("mine.txt", dir.path("pic.png"));
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       expectPictureFileAt(dir, "pic.png");
                       EXPECT_EQ(dir.read("mine.txt"), "mine");
                   }},
        // Nothing is created where a dangling link points.
        OutputCase{"DanglingLink", "pic.png", 0, kRuns, "",
                   [](const ScratchDir& dir) {
                       ::mkdir(dir.path("elsewhere").c_str(), 0777);
                       return plantSymlink("elsewhere/made.png", dir.path("pic.png"));
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       expectPictureFileAt(dir, "pic.png");
                       EXPECT_EQ(dir.listing("elsewhere"), "");
                   }},
        // Another user (root) planted pic.png -> victim.txt in a sticky folder; the victim
        // (nobody) may neither follow it nor replace it.
        OutputCase{"LinkPlantedByAnotherUserInAStickyFolder", "shared/pic.png", 1, kRuns,
                   "zelva-render: cannot write the picture to shared/pic.png: File access "
                   "denied.\n",
                   [](const ScratchDir& dir) {
                       const std::string victim = dir.write("victim.txt", "profile");
                       EXPECT_EQ(::chown(victim.c_str(), 65534, 65534), 0);
                       EXPECT_EQ(::mkdir(dir.path("shared").c_str(), 0777), 0);
                       EXPECT_EQ(::chmod(dir.path("shared").c_str(), 01777), 0);
                       return plantSymlink("../victim.txt", dir.path("shared/pic.png"));
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       EXPECT_EQ(dir.read("victim.txt"), "profile");
                       EXPECT_TRUE(S_ISLNK(entryAt(dir.path("shared/pic.png")).st_mode));
                       EXPECT_EQ(dir.listing("shared"), "pic.png");
                   },
                   true},
        // Written into, never replaced: as root the device node itself could be.
        OutputCase{"DevNull", "/dev/null", 0, kRuns, "", plantNothing,
                   [](const ScratchDir&, const ProgramResult&, int) {
                       EXPECT_TRUE(S_ISCHR(entryAt("/dev/null").st_mode));
                   }},
        OutputCase{"DevFull", "/dev/full", 1, kRuns,
                   "zelva-render: cannot write the picture to /dev/full: Disk full.\n",
                   plantNothing,
                   [](const ScratchDir&, const ProgramResult&, int) {
                       EXPECT_TRUE(S_ISCHR(entryAt("/dev/full").st_mode));
                   }},
        // A FIFO with its reader (this test) gets the picture and stays a FIFO.
        OutputCase{"Fifo", "pipe", 0, kRuns, "",
                   [](const ScratchDir& dir) {
                       EXPECT_EQ(::mkfifo(dir.path("pipe").c_str(), 0666), 0);
                       return ::open(dir.path("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int reader) {
                       EXPECT_TRUE(isPng(readAll(reader)));
                       EXPECT_TRUE(S_ISFIFO(entryAt(dir.path("pipe")).st_mode));
                   }},
        OutputCase{"Folder", "pic.png", 1, kRefused,
                   "zelva-render: cannot write the picture to pic.png: it is a folder\n",
                   [](const ScratchDir& dir) {
                       ::mkdir(dir.path("pic.png").c_str(), 0777);
                       dir.write("pic.png/inside", "kept");
                       return -1;
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       EXPECT_EQ(dir.read("pic.png/inside"), "kept");
                   }},
        OutputCase{"Socket", "pic.png", 1, kRefused,
                   "zelva-render: cannot write the picture to pic.png: it is a socket\n",
                   [](const ScratchDir& dir) {
                       makeSocket(dir.path("pic.png"));
                       return -1;
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       EXPECT_TRUE(S_ISSOCK(entryAt(dir.path("pic.png")).st_mode));
                   }},
        // A node of its own, never one of the system's: mknod needs root.
        OutputCase{"BlockDevice", "disk", 1, kRefused,
                   "zelva-render: cannot write the picture to disk: it is a block device\n",
                   [](const ScratchDir& dir) {
                       return ::mknod(dir.path("disk").c_str(), S_IFBLK | 0666, makedev(7, 200)) ==
                                      0
                                  ? -1
                                  : -2;
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       EXPECT_TRUE(S_ISBLK(entryAt(dir.path("disk")).st_mode));
                   }},
        OutputCase{"TheScript", "drawing.svg", 1, kRefused,
                   "zelva-render: cannot write the picture to drawing.svg: it is the script\n",
                   plantNothing, [](const ScratchDir&, const ProgramResult&, int) {}, false,
                   "drawing.svg"},
        OutputCase{"TheScriptByAnotherName", "alias.png", 1, kRefused,
                   "zelva-render: cannot write the picture to alias.png: it is the script\n",
                   [](const ScratchDir& dir) {
                       return ::link(dir.path("script.txt").c_str(), dir.path("alias.png").c_str());
                   },
                   [](const ScratchDir&, const ProgramResult&, int) {}},
        OutputCase{"TheWorkingCopyByAnotherName", "copy.png", 1, kRefused,
                   "zelva-render: cannot write the picture to copy.png: it is the working copy\n",
                   [](const ScratchDir& dir) {
                       return ::link(dir.path(kWorkingCopyName).c_str(),
                                     dir.path("copy.png").c_str());
                   },
                   [](const ScratchDir&, const ProgramResult&, int) {}},
        OutputCase{"Dash", "-", 0, kRuns, "", plantNothing,
                   [](const ScratchDir&, const ProgramResult& result, int) {
                       EXPECT_TRUE(isPng(result.out));
                   }},
        OutputCase{"DevFdOne", "/dev/fd/1", 0, kRuns, "", plantNothing,
                   [](const ScratchDir&, const ProgramResult& result, int) {
                       EXPECT_TRUE(isPng(result.out));
                   }},
        OutputCase{
            "DevStderr", "/dev/stderr", 0, kRuns, "\x89PNG...", plantNothing,
            [](const ScratchDir&, const ProgramResult& result, int) { EXPECT_EQ(result.out, ""); }},
        // Where no file can be made, the run would be wasted: said before it.
        OutputCase{"MissingFolder", "nosuch/pic.png", 1, kRefused,
                   "zelva-render: cannot write the picture to nosuch/pic.png: Invalid filename.\n",
                   plantNothing,
                   [](const ScratchDir& dir, const ProgramResult&,
                      int) { EXPECT_FALSE(dir.exists("nosuch")); }},
        OutputCase{"SystemFolder", "/proc/pic.png", 1, kRefused,
                   "zelva-render: cannot write the picture to /proc/pic.png: ...", plantNothing,
                   [](const ScratchDir&, const ProgramResult&, int) {}},
        OutputCase{"ReadOnlyFolder", "locked/pic.png", 1, kRefused,
                   "zelva-render: cannot write the picture to locked/pic.png: File access "
                   "denied.\n",
                   [](const ScratchDir& dir) {
                       EXPECT_EQ(::mkdir(dir.path("locked").c_str(), 0555), 0);
                       return -1;
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       EXPECT_EQ(dir.listing("locked"), "");
                   },
                   true},
        // A picture kept private stays private when drawn anew.
        OutputCase{"KeepsThePermissionBitsOfTheFileItReplaces", "pic.png", 0, kRuns, "",
                   [](const ScratchDir& dir) {
                       EXPECT_EQ(::chmod(dir.write("pic.png", "old").c_str(), 0600), 0);
                       return -1;
                   },
                   [](const ScratchDir& dir, const ProgramResult&, int) {
                       expectPictureFileAt(dir, "pic.png");
                       EXPECT_EQ(entryAt(dir.path("pic.png")).st_mode & 07777, 0600u);
                   }},
        OutputCase{"DescriptorNotOpen", "/dev/fd/987", 1, kRefused,
                   "zelva-render: cannot write the picture to /dev/fd/987: descriptor 987 is not "
                   "open for writing\n",
                   plantNothing, [](const ScratchDir&, const ProgramResult&, int) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture whose reader leaves before it has read it (with SIGPIPE ignored, as some shells and
// programs leave it) is said to be so in words. The SVG is far larger than a pipe holds, so the
// write is still going on when the reader leaves, whichever comes first.
TEST(CliTest, PictureWhoseReaderLeftIsSaidInWords) {
    ScratchDir dir;
    std::string script = "x pen(1)";
    for (int i = 0; i < 20'000; ++i) script += " forward(3) right(7)";
    dir.write("script.txt", script);
    ASSERT_EQ(::mkfifo(dir.path("pipe.svg").c_str(), 0666), 0);
    const auto ignoreSigpipe = [] { return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR; };
    const struct {
        const char* output;
        const char* err;
    } table[] = {
        {"pipe.svg",
         "zelva-render: cannot write the picture to pipe.svg: The pipe's reader has "
         "left.\n"},
        {"-", "zelva-render: cannot write the picture to -: The pipe's reader has left.\n"},
    };
    for (const auto& row : table) {
        // The FIFO's reader opens it once the picture is on its way, then leaves.
        std::thread fifoReader([&] {
            if (std::string(row.output) == "-") return;
            const int fd = ::open(dir.path("pipe.svg").c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        });
        int standardOutput[2];
        ASSERT_EQ(::pipe2(standardOutput, O_CLOEXEC), 0);
        ::close(standardOutput[0]);
        const auto result = test::finishProgram(test::startRender(
            {"--output", row.output, "script.txt"}, {.cwd = dir.path(), .lastStep = ignoreSigpipe},
            {.out = standardOutput[1]}));
        ::close(standardOutput[1]);
        // Should the program have ended before it opened the FIFO, the reader is let go.
        const int unblock = ::open(dir.path("pipe.svg").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (unblock >= 0) ::close(unblock);
        fifoReader.join();
        EXPECT_EQ(result.exitCode, 1) << row.output;
        EXPECT_EQ(result.err, row.err) << row.output;
    }
}

// A pixel more than half covered by a line of one of the (dark, saturated) colours below.
bool isInked(QRgb pixel) { return qRed(pixel) < 128 || qGreen(pixel) < 128 || qBlue(pixel) < 128; }

std::vector<QPoint> inkedPixels(const QImage& image) {
    std::vector<QPoint> inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInked(image.pixel(x, y))) inked.emplace_back(x, y);
        }
    }
    return inked;
}

// The pixels of `of` that have no inked pixel of `in` beside them or at the same place.
std::vector<QPoint> unmatched(const std::vector<QPoint>& of, const QImage& in) {
    std::vector<QPoint> alone;
    for (QPoint p : of) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
            for (int dx = -1; dx <= 1 && !near; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                near = in.valid(q) && isInked(in.pixel(q));
            }
        }
        if (!near) alone.push_back(p);
    }
    return alone;
}

// The SVG holds the lines the PNG shows. Rasterised by Qt (QSvgRenderer antialiases whatever
// the painter asks, so a pixel counts as inked when more than half covered), its inked pixels
// and the PNG's lie within one pixel of each other (two rasterisers round a stroke's edges
// differently) and are as many to within 2 %: the same places, widths and round ends. Inside
// the thick lines and the dot the colours are the same.
TEST(CliTest, SvgHoldsTheSameLinesAsThePng) {
    ScratchDir dir;
    dir.write("script.txt",
              "x pen(1) forward(100) right(45) colr(255)0)0) pen(7) forward(80) right(100) "
              "pen(3) colr(0)160)0) forward(150) right(30) pen(1) forward(-40) "
              "pen(15) colr(0)0)255) forward(0) pen(0) forward(-300) pen(2) forward(-200)");
    for (const char* name : {"out.png", "out.svg"}) {
        const auto result = render({"--output", name, "script.txt"}, {.cwd = dir.path()});
        ASSERT_EQ(result.exitCode, 0) << name << ": " << result.err;
    }
    const QImage png(QString::fromStdString(dir.path("out.png")));
    QSvgRenderer svg(QString::fromStdString(dir.path("out.svg")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 792, 766));
    QImage drawn(png.size(), QImage::Format_RGB32);
    drawn.fill(Qt::black);  // the SVG's own white must cover it
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();

    const auto pngInk = inkedPixels(png);
    const auto svgInk = inkedPixels(drawn);
    ASSERT_GT(pngInk.size(), 1000u);
    EXPECT_EQ(unmatched(pngInk, drawn), std::vector<QPoint>{});
    EXPECT_EQ(unmatched(svgInk, png), std::vector<QPoint>{});
    EXPECT_NEAR(double(svgInk.size()), double(pngInk.size()), pngInk.size() * 0.02);
    for (QPoint p : {QPoint(428, 272), QPoint(500, 305), QPoint(539, 326), QPoint(0, 0)}) {
        EXPECT_EQ(drawn.pixel(p), png.pixel(p)) << p.x() << "," << p.y();
    }
}

// The PNG and the SVG of one script, the SVG rasterised by Qt at its own size over black.
struct PngAndSvg {
    QImage png;
    QImage svg;
    QSize svgSize;
};

PngAndSvg drawBoth(const ScratchDir& dir, const std::string& script) {
    dir.write("script.txt", script);
    for (const char* name : {"out.png", "out.svg"}) {
        const auto result = render({"--output", name, "script.txt"}, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    }
    PngAndSvg both{QImage(QString::fromStdString(dir.path("out.png"))), {}, {}};
    QSvgRenderer svg(QString::fromStdString(dir.path("out.svg")));
    EXPECT_TRUE(svg.isValid());
    both.svgSize = svg.defaultSize();
    both.svg = QImage(both.svgSize, QImage::Format_RGB32);
    both.svg.fill(Qt::black);
    QPainter painter(&both.svg);
    svg.render(&painter);
    return both;
}

// Rasterisers make an SVG as many pixels wide and high as its size says: the picture's own.
TEST(CliTest, SvgIsAsManyPixelsAsThePicture) {
    ScratchDir dir;
    const PngAndSvg both = drawBoth(dir, "x pen(1) forward(10)");
    EXPECT_EQ(both.svgSize, QSize(792, 766));
    EXPECT_NE(dir.read("out.svg").find(" width=\"792\" height=\"766\""), std::string::npos);
}

// Pens wider than any renderer strokes faithfully: the SVG shows, pixel for pixel, what the PNG
// shows, whether the pen covers the whole picture or a part of it.
TEST(CliTest, SvgOfTheWidestPensShowsWhatThePngShows) {
    const struct {
        const char* name;
        std::string script;
    } table[] = {
        {"widest pen, a dot", "x pen(2147483647) forward(0)"},
        {"widest pen, a line", "x colr(0)0)200) pen(2147483647) forward(100)"},
        {"far line, band at the top", "x pen(0) forward(4500) pen(9000) hz(90) forward(2000)"},
        {"far slanted line", "x pen(0) forward(9000) pen(16001) hz(135) forward(20000)"},
        {"wide dot at a corner", "x pen(0) forward(400) lzzz(90) forward(400) pen(5000) d(0)"},
    };
    for (const auto& row : table) {
        ScratchDir dir;
        const PngAndSvg both = drawBoth(dir, row.script);
        ASSERT_EQ(both.svg.size(), both.png.size()) << row.name;
        EXPECT_EQ(both.svg, both.png.convertToFormat(QImage::Format_RGB32)) << row.name;
        EXPECT_NE(both.png.pixel(400, 10), qRgb(255, 255, 255)) << row.name << " draws";
    }
}

// The bytes process `pid` has read so far (its rchar), 0 once it is gone.
std::uint64_t bytesReadBy(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value) {
        if (field == "rchar:") return value;
    }
    return 0;
}

// The state of process `pid` as /proc/PID/stat gives it ('R' running, 'T' stopped...), or 0
// once it is gone.
char stateOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "PID (NAME) STATE ...", where the name may hold anything, parentheses too.
    const auto nameEnd = line.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? 0 : line[nameEnd + 2];
}

// Starts zelva-render with `args` in `cwd`, its descriptor `stream` (1 or 2) on `writer` and
// the other of the two on /dev/null; the caller keeps `reader`, the other end.
test::StartedProgram startWithStreamOn(int stream, int writer, int reader,
                                       const std::vector<std::string>& args,
                                       const std::string& cwd) {
    const auto output = stream == 1 ? test::ProgramOutput{writer, test::kDiscard}
                                    : test::ProgramOutput{test::kDiscard, writer};
    RunOptions options{.cwd = cwd};
    options.lastStep = [reader] {
        ::close(reader);
        return true;
    };
    const auto program = test::startRender(args, options, output);
    ::close(writer);
    return program;
}

// The progress bar shows nothing during a run's first second (cli/progress_bar.h).
constexpr std::chrono::seconds kProgressQuietTime{1};

// What zelva-render prints on standard error, a pseudo-terminal, for a run held up (SIGSTOP)
// once it has read 64 MiB of its script, until its progress is due: early enough for the run to
// go on after it, however fast the machine cleans and however slowly the program starts.
ProgramResult stderrOfAHeldUpRun(const std::vector<std::string>& args, const std::string& cwd) {
    int reader = -1;
    int writer = -1;
    EXPECT_EQ(::openpty(&reader, &writer, nullptr, nullptr, nullptr), 0);
    const auto program = startWithStreamOn(2, writer, reader, args, cwd);
    EXPECT_TRUE(test::waitUntil([&] {
        return bytesReadBy(program.pid) >= (std::uint64_t{64} << 20);
    })) << "the run did not read 64 MiB of its script";
    // The bar's clock started before the run read its script: its quiet time is over by then.
    const auto progressDue = std::chrono::steady_clock::now() + kProgressQuietTime;
    ::kill(program.pid, SIGSTOP);
    EXPECT_TRUE(test::waitUntil([&] { return stateOf(program.pid) == 'T'; }))
        << "the run was not stopped";
    // Only the program's own clock, in its own process, says when the bar is due, and nothing
    // shows of it until the run goes on: the wait is for that moment, not for a while.
    std::this_thread::sleep_until(progressDue);
    ::kill(program.pid, SIGCONT);
    ProgramResult result;
    // A terminal's reader gets EIO once the program, its last writer, is gone.
    result.err = readAll(reader);
    ::close(reader);
    result.exitCode = test::finishProgram(program).exitCode;
    return result;
}

// Where it shows is showsProgress()'s table (tests/progress_bar_test.cpp); here, that it does.
TEST(CliTest, ShowsProgressOnATerminal) {
    ScratchDir scripts(ScratchDir::Cwd::Keep, ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    ScratchDir dir(ScratchDir::Cwd::Keep);
    // Four gibibytes of nothing (a hole) to clean: about a second here.
    const std::string script = scripts.write("long.txt", "x pen(1) forward(1)");
    ASSERT_EQ(::truncate(script.c_str(), off_t{4} << 30), 0);
    const auto result = stderrOfAHeldUpRun({script}, dir.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.err.starts_with("\rCleaning ")) << result.err;
    EXPECT_NE(result.err.find(" of 4.0 GiB, "), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.ends_with("]\033[K\r\033[K")) << result.err;
}

TEST(CliTest, TraceAndPictureCannotBothGoToStandardOutput) {
    ScratchDir dir;
    dir.write("script.txt", kScript);
    const auto result = render({"--trace", "--output", "-", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.starts_with(
        "zelva-render: the trace and the picture cannot both go to standard output\n"))
        << result.err;
    EXPECT_FALSE(dir.exists(kWorkingCopyName));
}

// A file size limit as a shell sets it (`ulimit -f`, SIGXFSZ left at its default): the write
// that goes past it is a full disk, not the end of the program.
struct FileSizeLimitCase {
    const char* name;
    std::vector<std::string> args;
    long limitBytes;
    std::string message;
};

class CliFileSizeLimitTest : public ::testing::TestWithParam<FileSizeLimitCase> {};

TEST_P(CliFileSizeLimitTest, IsDiskFullAndKeepsThePreviousFiles) {
    ScratchDir dir;
    dir.write(kWorkingCopyName, "previous");
    dir.write("out.png", "previous picture");
    dir.write("big.txt", std::string(300'000, 'x'));
    dir.write("small.txt", "x pen(1) forward(10)");
    const auto result = render(GetParam().args, {.cwd = dir.path(),
                                                 .fileSizeLimitBytes = GetParam().limitBytes,
                                                 .defaultFileSizeSignal = true});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, GetParam().message);
    EXPECT_EQ(dir.read("out.png"), "previous picture");
    EXPECT_EQ(dir.listing(), std::string("big.txt out.png small.txt ") + kWorkingCopyName);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliFileSizeLimitTest,
    ::testing::Values(
        FileSizeLimitCase{"WorkingCopy", {"big.txt"}, 100'000, "zelva-render: Disk full.\n"},
        // A blank picture takes more than 3000 bytes as PNG.
        FileSizeLimitCase{"Picture",
                          {"--output", "out.png", "small.txt"},
                          1'000,
                          "zelva-render: cannot write the picture to out.png: Disk full.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// AddressSanitizer and ThreadSanitizer reserve terabytes of address space for their shadow
// memory as a program starts: under a limit on the address space it cannot even start.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZELVA_SANITIZER_SHADOW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZELVA_SANITIZER_SHADOW 1
#endif
#endif

// Whether zelva-render, in an address space of `limitBytes`, runs `script` to the end.
bool runsWithin(long limitBytes, const ScratchDir& dir, const std::string& script) {
    return render({script}, {.cwd = dir.path(), .addressSpaceLimitBytes = limitBytes}).exitCode ==
           0;
}

// Out of memory in a run is a message, not an abort, and leaves no file behind. The limit is
// found by halving: the least address space a run needs here (in steps of 64 KiB), then a few
// steps less, where the run's own buffers no longer fit but the program still starts.
TEST(CliTest, OutOfMemoryIsReportedAndLeavesNothingBehind) {
#ifdef ZELVA_SANITIZER_SHADOW
    GTEST_SKIP() << "the sanitizer reserves more address space than any limit leaves";
#endif
    ScratchDir dir;
    dir.write("script.txt", "x pen(0) forward(10)");  // draws nothing: the picture is never loaded
    constexpr long kStep = 64 * 1024;
    long fails = 0;
    long runs = 1024 * 1024 * 1024 / kStep;
    ASSERT_TRUE(runsWithin(runs * kStep, dir, "script.txt"));
    while (runs - fails > 1) {
        const long middle = (fails + runs) / 2;
        (runsWithin(middle * kStep, dir, "script.txt") ? runs : fails) = middle;
    }
    for (long below = 1; below <= 4; ++below) {
        dir.write(kWorkingCopyName, "previous");
        const auto result = render(
            {"script.txt"}, {.cwd = dir.path(), .addressSpaceLimitBytes = (runs - below) * kStep});
        EXPECT_EQ(result.exitCode, 1) << below << " steps below " << runs * kStep;
        EXPECT_EQ(result.err, "zelva-render: Out of memory.\n") << below;
        EXPECT_EQ(dir.read(kWorkingCopyName), "previous") << below;
        EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName) << below;
    }
}

// Out of memory while the SVG is made (it takes more than the run) is the same message as
// anywhere else, and leaves no picture, not even a part of one. The limit is found as above:
// the least address space in which the SVG gets written, then a few steps less.
TEST(CliTest, OutOfMemoryForTheSvgIsReportedAndLeavesNoPicture) {
#ifdef ZELVA_SANITIZER_SHADOW
    GTEST_SKIP() << "the sanitizer reserves more address space than any limit leaves";
#endif
    ScratchDir dir;
    // A star that stays in the picture: two megabytes of lines, all of them in the SVG.
    std::string script = "x pen(1) ";
    while (script.size() < 2'000'000) script += "forward(300) right(173) ";
    dir.write("script.txt", script);
    auto svgWithin = [&](long limitBytes) {
        return render({"--output", "out.svg", "script.txt"},
                      {.cwd = dir.path(), .addressSpaceLimitBytes = limitBytes});
    };
    constexpr long kStep = 64 * 1024;
    long fails = 0;
    long runs = 1024 * 1024 * 1024 / kStep;
    ASSERT_EQ(svgWithin(runs * kStep).exitCode, 0);
    while (runs - fails > 1) {
        const long middle = (fails + runs) / 2;
        (svgWithin(middle * kStep).exitCode == 0 ? runs : fails) = middle;
    }
    for (long below = 1; below <= 4; ++below) {
        ::unlink(dir.path("out.svg").c_str());
        const auto result = svgWithin((runs - below) * kStep);
        EXPECT_EQ(result.exitCode, 1) << below << " steps below " << runs * kStep;
        EXPECT_EQ(result.err, "zelva-render: Out of memory.\n") << below;
        EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName) << below;
    }
}

// What zelva-render prints on its standard output when that is a terminal, and its exit code.
ProgramResult onATerminal(const std::vector<std::string>& args, const std::string& cwd) {
    int terminal = -1;
    int program = -1;
    EXPECT_EQ(::openpty(&terminal, &program, nullptr, nullptr, nullptr), 0);
    const auto started = startWithStreamOn(1, program, terminal, args, cwd);
    ProgramResult result;
    result.out = readAll(terminal);
    ::close(terminal);
    result.exitCode = test::finishProgram(started).exitCode;
    return result;
}

// A picture is never written onto a terminal, as gzip writes no compressed data there: the run
// is refused before it starts and the terminal gets nothing.
TEST(CliTest, PictureIsNeverWrittenToATerminal) {
    for (const char* output : {"-", "/dev/stdout", "/dev/fd/1"}) {
        ScratchDir dir;
        dir.write("script.txt", kScript);
        const auto result = onATerminal({"--output", output, "script.txt"}, dir.path());
        EXPECT_EQ(result.exitCode, 1) << output;
        EXPECT_EQ(result.out, "") << output;
        EXPECT_FALSE(dir.exists(kWorkingCopyName)) << output;
    }
}

// A name that begins with a dash is a script after "--"; before it, an option.
TEST(CliTest, DoubleDashEndsTheOptions) {
    ScratchDir dir;
    dir.write("-script.txt", "x pen(3) forward(1)");
    dir.write("-", "x pen(4) forward(1)");
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string trace;
    } table[] = {
        {{"--trace", "--", "-script.txt"}, 0, "setPenWidth 3\nmoveTo 400 400\nlineTo 400 399\n"},
        {{"--trace", "-script.txt"}, 2, ""},
        // "-" is standard input (see cli_check_test.cpp); "./-" is the file.
        {{"--trace", "./-"}, 0, "setPenWidth 4\nmoveTo 400 400\nlineTo 400 399\n"},
        {{"--trace", "--", "--trace"}, 1, ""},
    };
    for (const auto& row : table) {
        const auto result = render(row.args, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, row.exitCode) << row.args.back() << ": " << result.err;
        EXPECT_EQ(result.out, row.trace) << row.args.back();
    }
}

TEST(CliTest, UsageErrorsExitTwo) {
    ScratchDir dir;
    dir.write("a.txt", "");
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"a.txt", "a.txt"},
                                                                  {"--bogus", "a.txt"},
                                                                  {"--output", "a.jpg", "a.txt"},
                                                                  {"--output", "a.ico", "a.txt"},
                                                                  {"--output", "a.xyz", "a.txt"},
                                                                  {"--column-unit=char", "a.txt"},
                                                                  {"--column-unit", "a.txt"}}) {
        const auto result = render(args, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 2) << args.size();
        EXPECT_NE(result.err.find("Usage:"), std::string::npos);
    }
    EXPECT_FALSE(dir.exists(kWorkingCopyName));
}

TEST(CliTest, HelpAndVersionExitZero) {
    const auto help = render({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"Usage: zelva-render [options] script", "--trace", "--output",
                             "--quiet", "--version", "--check", "--explain", "Exit status:"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
    const auto version = render({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("zelva-render ", 0), 0u);
}

// The help ends with the language on one screen, for the newcomer who looks there first: what
// the cleaning drops, each command with an example, the colour's order, the pen's start, and
// where the rest is. The picture's size it gives is the one drawn.
TEST(CliTest, HelpEndsWithTheLanguage) {
    const auto help = render({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::string last = help.out.substr(help.out.rfind("\n\n") + 2);
    for (const char* part :
         {"(see zelva(5))", "drops the rest", "upper case, spaces, line breaks, punctuation",
          "d  forward(100)", "h  right(90)", "l  left(90)", "n  pen(2)", "c  colr(0x0x255)",
          "blue, green, red", "with the pen up"}) {
        EXPECT_NE(last.find(part), std::string::npos) << part << " in\n" << last;
    }
    EXPECT_LE(std::count(last.begin(), last.end(), '\n'), 12) << last;
    EXPECT_NE(help.out.find(".svg is SVG (792 x 766 pixels)"), std::string::npos);
}

// What was asked for never arrived: that is a failure, as for the trace and the listing.
TEST(CliTest, HelpAndVersionThatCannotBeWrittenExitOne) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::pair<const char*, const char*> rows[] = {
        {"--help", "zelva-render: cannot write the help\n"},
        {"--version", "zelva-render: cannot write the version\n"},
    };
    for (const auto& [option, err] : rows) {
        const auto result = test::finishProgram(test::startRender({option}, {}, {.out = full}));
        EXPECT_EQ(result.exitCode, 1) << option;
        EXPECT_EQ(result.err, err);
    }
    ::close(full);
}

// Loading Qt's graphics libraries costs more than cleaning a large script that draws nothing.
TEST(CliTest, LoadsTheGraphicsLibrariesOnlyForRunsThatDrawOrSave) {
    ScratchDir dir;
    dir.write("up.txt", "x pen(0) forward(10) colr(1x2x3)");
    dir.write("down.txt", "x pen(1) forward(10)");
    // Qt's SVG library comes only with Qt's image plugins, which writing a PNG loads: an SVG is
    // plain text, written without it.
    const struct {
        std::vector<std::string> args;
        bool loadsGraphics;
        bool loadsSvgLibrary;
    } table[] = {{{"up.txt"}, false, false},
                 {{"--trace", "up.txt"}, false, false},
                 {{"down.txt"}, true, false},
                 {{"--output", "out.png", "up.txt"}, true, true},
                 {{"--output", "out.svg", "up.txt"}, true, false}};
    for (const auto& row : table) {
        std::vector<std::string> argv{"/usr/bin/env", "LD_DEBUG=libs", ZELVA_RENDER};
        argv.insert(argv.end(), row.args.begin(), row.args.end());
        const auto result = test::runProgram(argv, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 0) << row.args.back();
        EXPECT_EQ(result.err.find("libQt6Gui") != std::string::npos, row.loadsGraphics)
            << row.args.front();
        EXPECT_EQ(result.err.find("libQt6Svg") != std::string::npos, row.loadsSvgLibrary)
            << row.args.front();
    }
}

// The picture modules that the dynamic loader's report (LD_DEBUG=libs) shows being started.
std::vector<std::string> moduleLoads(const std::string& report) {
    const std::string marker = "calling init: ";
    std::vector<std::string> loads;
    std::size_t from = 0;
    while ((from = report.find(marker, from)) != std::string::npos) {
        from += marker.size();
        const std::string file = report.substr(from, report.find('\n', from) - from);
        if (file.find("zelva-picture") != std::string::npos) loads.push_back(file);
    }
    return loads;
}

// The files the dynamic loader's report tried by a relative name, that is under the current folder.
std::vector<std::string> relativeTries(const std::string& report) {
    const std::string marker = "trying file=";
    std::vector<std::string> tries;
    std::size_t from = 0;
    while ((from = report.find(marker, from)) != std::string::npos) {
        from += marker.size();
        if (report[from] != '/')
            tries.push_back(report.substr(from, report.find('\n', from) - from));
    }
    return tries;
}

// Installed in a folder whose name has a colon, the program still finds the module beside it
// and never one under the current folder, which anybody may have put there; nor any library.
TEST(CliTest, LoadsThePictureModuleFromBesideTheProgramNeverFromTheCurrentFolder) {
    namespace fs = std::filesystem;
    ScratchDir dir;
    const fs::path installed = dir.path("x:y");
    fs::create_directories(installed);
    fs::copy_file(ZELVA_RENDER, installed / "zelva-render");
    fs::copy_file(ZELVA_PICTURE_MODULE, installed / "zelva-picture.so");
    fs::create_directories(dir.path("y"));
    fs::copy_file(ZELVA_PICTURE_MODULE, dir.path("y/zelva-picture.so"));
    dir.write("y/libQt6Core.so.6", "not a library");
    dir.write("libQt6Core.so.6", "not a library");
    dir.write("script.txt", "x pen(1) forward(10)");

    const auto result = test::runProgram(
        {"/usr/bin/env", "LD_DEBUG=libs", installed / "zelva-render", "script.txt"},
        {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(moduleLoads(result.err),
              std::vector<std::string>{(installed / "zelva-picture.so").string()})
        << result.err;
    EXPECT_EQ(relativeTries(result.err), std::vector<std::string>{}) << result.err;
}

// File names are bytes: names that are not UTF-8 reach the file calls exactly as given.
struct ByteNameCase {
    const char* name;
    std::string script;
    std::string picture;
};

class CliByteNameTest : public ::testing::TestWithParam<ByteNameCase> {};

TEST_P(CliByteNameTest, RunsTheScriptAndWritesThePictureUnderTheNamesGiven) {
    ScratchDir dir;
    dir.write(GetParam().script, "x pen(1) forward(10)");
    const auto result =
        render({"--output", GetParam().picture, GetParam().script}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(dir.read(kWorkingCopyName), "xpen(1)forward(10)");
    EXPECT_EQ(dir.read(GetParam().picture).substr(1, 3), "PNG");
    // Nothing else under another spelling of the names.
    std::vector<std::string> names{GetParam().script, GetParam().picture, kWorkingCopyName};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(dir.listing(), names[0] + " " + names[1] + " " + names[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliByteNameTest,
    ::testing::Values(ByteNameCase{"Latin1", "caf\xe9.txt", "pic\xe9.png"},
                      ByteNameCase{"NotText", "\xff\xfe\x01.txt", "\x80\xc0.png"},
                      ByteNameCase{"Utf8", "\xc4\x8d\xc3\xa1p.txt", "obr\xc3\xa1zek.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name's bytes as a terminal can show them: text as it is, other bytes by their values, so
// that a name can neither forge a line nor steer the terminal.
TEST(CliTest, MessagesNameFilesByTheirBytes) {
    ScratchDir dir;
    const struct {
        std::string picture;
        std::string shown;
    } rows[] = {
        {"nowh\xe9re/pic.png", "nowh\\xe9re/pic.png"},
        {"obr\xc3\xa1zky/pic.png", "obr\xc3\xa1zky/pic.png"},
        {"a\nzelva-render: forged/pic.png", "a\\nzelva-render: forged/pic.png"},
        {"\x1b]0;title\x07/pic.png", "\\x1b]0;title\\x07/pic.png"},
    };
    for (const auto& row : rows) {
        const auto result = render({"--output", row.picture, "caf\xe9.txt"}, {.cwd = dir.path()});
        EXPECT_EQ(result.exitCode, 1);
        // The picture's folder is missing: said before the run, which then never starts.
        EXPECT_EQ(result.err, "zelva-render: cannot write the picture to " + row.shown +
                                  ": Invalid filename.\n");
    }
}

TEST(CliTest, UnwritablePictureIsReported) {
    ScratchDir dir;
    dir.write("script.txt", "x");
    const auto result = render({"--output", "nowhere/out.png", "script.txt"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot write the picture to nowhere/out.png"), std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace zelva

namespace zelva {
namespace {

// A working copy the user could not open for writing (see tests/support/protected_copies.h).
class CliProtectedCopyTest : public ::testing::TestWithParam<test::ProtectedCopyCase> {};

TEST_P(CliProtectedCopyTest, IsAccessDeniedAndKeptAsItWas) {
    const auto& c = GetParam();
    if (!test::runningAsRoot() && c.needsRoot()) GTEST_SKIP() << "needs root to give files away";
    ScratchDir dir;
    dir.write("script.txt", "x pen(1) forward(10)");
    const std::string copy = test::prepareProtectedCopy(c, dir);
    const auto result = render({"script.txt"}, {.cwd = dir.path(), .unprivileged = true});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zelva-render: File access denied.\n");
    EXPECT_EQ(dir.read(kWorkingCopyName), "previous");
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.copyMode);
    EXPECT_EQ(dir.listing(), std::string("script.txt ") + kWorkingCopyName);
}

INSTANTIATE_TEST_SUITE_P(Rows, CliProtectedCopyTest, ::testing::ValuesIn(test::kProtectedCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelva
