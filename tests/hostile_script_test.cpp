// Hostile scripts through zelva-render: huge files, a million commands, numbers a million
// digits long, positions past the 32-bit range, the widest pen, colour numbers of any size.
// Each runs to the end, in the memory of a small script, and draws the picture the rules give;
// the expected pixels are worked out by hand in the comments.
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "runner/files/working_copy.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::render;
using test::ScratchDir;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
// What a run may take beyond a small script's run: buffers filled further, nothing that grows
// with the script.
constexpr long kMemorySlackKb = 4096;

std::string repeated(const std::string& part, int times) {
    std::string all;
    all.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) all += part;
    return all;
}

// Reading a hole of a file on a tmpfs costs no memory and no disk; on a disk file system the
// kernel first fills the page cache with zeros, ten times slower. So huge sparse scripts go to
// /dev/shm when it is a tmpfs.
std::string folderForHugeFiles() {
    struct statfs fs {};
    constexpr long kTmpfsMagic = 0x01021994;
    if (::statfs("/dev/shm", &fs) == 0 && fs.f_type == kTmpfsMagic &&
        ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return "";
}

// A file of `size` bytes: `head`, then zeros (a hole, taking no room), then `tail` at its end.
void writeSparse(const std::string& path, const std::string& head, off_t size,
                 const std::string& tail) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())),
              static_cast<ssize_t>(tail.size()));
    ::close(fd);
}

TEST(HostileScriptTest, TwoGibScriptRunsToTheEndInTheMemoryOfATinyOne) {
    ScratchDir scripts(ScratchDir::Cwd::Keep, folderForHugeFiles());
    ScratchDir dir(ScratchDir::Cwd::Keep);
    const std::string head = "x pen(1) forward(100)";
    const std::string tail = " right(90) forward(50)";
    const std::string huge = scripts.path("huge.txt");
    writeSparse(huge, head, off_t{2} << 30, tail);
    const std::string tiny = scripts.write("tiny.txt", head + tail);

    const auto small = render({"--trace", tiny}, {.cwd = dir.path()});
    const auto large = render({"--trace", huge}, {.cwd = dir.path()});
    EXPECT_EQ(large.exitCode, 0) << large.err;
    // The two gibibytes of zeros between are dropped: the same drawing as the tiny script.
    EXPECT_EQ(large.out,
              "setPenWidth 1\nmoveTo 400 400\nlineTo 400 300\nmoveTo 400 300\nlineTo 450 300\n");
    EXPECT_EQ(large.out, small.out);
    EXPECT_EQ(dir.read(kWorkingCopyName), "xpen(1)forward(100)right(90)forward(50)");
    EXPECT_LT(large.peakRssKb - small.peakRssKb, kMemorySlackKb)
        << "peak memory " << large.peakRssKb << " KiB, for a tiny script " << small.peakRssKb
        << " KiB";
}

TEST(HostileScriptTest, AMillionCommandsDrawWhatFourDoInTheSameMemory) {
    ScratchDir dir(ScratchDir::Cwd::Keep);
    // Each repetition is two commands: "d" in forward, "h" in right.
    const std::string side = "forward(100)right(90)";
    dir.write("million.txt", "x pen(1) " + repeated(side, 500'000));
    dir.write("four.txt", "x pen(1) " + repeated(side, 4));

    const auto few = render({"--output", "four.png", "four.txt"}, {.cwd = dir.path()});
    const auto many = render({"--output", "million.png", "million.txt"}, {.cwd = dir.path()});
    ASSERT_EQ(many.exitCode, 0) << many.err;
    const QImage picture(QString::fromStdString(dir.path("million.png")));
    EXPECT_EQ(picture, QImage(QString::fromStdString(dir.path("four.png"))));
    // The square (400, 400), (400, 300), (500, 300), (500, 400).
    for (QPoint p : {QPoint(400, 350), QPoint(450, 300), QPoint(500, 350), QPoint(450, 400)}) {
        EXPECT_EQ(picture.pixel(p), kBlack) << p.x() << "," << p.y();
    }
    EXPECT_EQ(picture.pixel(450, 350), kWhite);
    EXPECT_LT(many.peakRssKb - few.peakRssKb, kMemorySlackKb)
        << "peak memory " << many.peakRssKb << " KiB, for four commands " << few.peakRssKb
        << " KiB";
}

struct Pixel {
    QPoint at;
    QRgb color;
};

struct PictureCase {
    const char* name;
    std::string script;
    std::string trace;
    std::vector<Pixel> pixels;
};

class HostilePictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(HostilePictureTest, DrawsWhatTheRulesGive) {
    const auto& c = GetParam();
    ScratchDir dir(ScratchDir::Cwd::Keep);
    dir.write("script.txt", c.script);
    // Quiet: these scripts earn their warnings (cli_check_test.cpp); here no message at all is
    // looked for.
    const auto result =
        render({"--quiet", "--trace", "--output", "out.png", "script.txt"}, {.cwd = dir.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.trace);
    const QImage picture(QString::fromStdString(dir.path("out.png")));
    ASSERT_EQ(picture.size(), QSize(792, 766));
    for (const Pixel& p : c.pixels) {
        EXPECT_EQ(picture.pixel(p.at), p.color) << "at " << p.at.x() << "," << p.at.y();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HostilePictureTest,
    ::testing::Values(
        // 10^999999 + 5, a million digits: 10^k is a multiple of 2^32 from k = 32 on, so the
        // number wraps to 5. A pen 5 wide covers the columns beside the line, 1 wide would not.
        PictureCase{"MillionDigitNumber",
                    "x pen(1" + std::string(999'998, '0') + "5) forward(10)",
                    "setPenWidth 5\nmoveTo 400 400\nlineTo 400 390\n",
                    {{{399, 395}, kBlack}, {{401, 395}, kBlack}, {{404, 395}, kWhite}}},
        // Heading 0 after the turn; two moves of 2^31 - 1 put x at 2^32 - 2, whose low 32 bits
        // are -2: pixel 398. The next 1000 end at 2^32 + 998: pixel 1398, off the picture.
        PictureCase{"PastThe32BitRangeSideways",
                    "x right(90) forward(2147483647) forward(2147483647) pen(1) forward(1000)",
                    "setPenWidth 1\nmoveTo 398 400\nlineTo 1398 400\n",
                    {{{398, 400}, kBlack},
                     {{791, 400}, kBlack},
                     {{397, 400}, kWhite},
                     {{600, 399}, kWhite}}},
        // The same upwards: y = 2^32 - 2 is row 400 - (-2) = 402, and 2^32 + 998 is row -598.
        PictureCase{
            "PastThe32BitRangeUpwards",
            "x forward(2147483647) forward(2147483647) pen(1) forward(1000)",
            "setPenWidth 1\nmoveTo 400 402\nlineTo 400 -598\n",
            {{{400, 402}, kBlack}, {{400, 0}, kBlack}, {{400, 403}, kWhite}, {{401, 200}, kWhite}}},
        // Parts 0, 0, 255: red. A dot 2^31 - 1 wide covers the whole picture.
        PictureCase{
            "WidestPen",
            "x colr(0)0)255) pen(2147483647) forward(0)",
            "setPenColor 0x0000ff\nsetPenWidth 2147483647\nmoveTo 400 400\nlineTo 400 400\n",
            {{{0, 0}, qRgb(255, 0, 0)},
             {{791, 0}, qRgb(255, 0, 0)},
             {{0, 765}, qRgb(255, 0, 0)},
             {{791, 765}, qRgb(255, 0, 0)}}},
        // A line 10^6 wide at row -499990, from column 400 leftwards past the range. Half the
        // width reaches row 10 exactly, where only the band left of the end at column 400
        // counts (one column right, the distance is sqrt(1 + 500000^2)). On row 9 the round
        // end reaches sqrt(500000^2 - 499999^2) = 999.9 columns right, past the edge.
        PictureCase{"WidePenFromFarAboveTheWindow",
                    "x forward(500390) left(90) pen(1000000) forward(2147483647)",
                    "setPenWidth 1000000\nmoveTo 400 -499990\nlineTo -2147483247 -499990\n",
                    {{{0, 10}, kBlack},
                     {{400, 10}, kBlack},
                     {{401, 10}, kWhite},
                     {{791, 9}, kBlack},
                     {{0, 11}, kWhite},
                     {{400, 400}, kWhite}}},
        // -1 keeps 255 (blue); 2^32 + 128 wraps to 128 (green); -2147483393 is 0x800000FF in
        // 32 bits, low byte 255 (red).
        PictureCase{"ColorNumbersOfAnySize",
                    "x colr(-1)4294967424)-2147483393) pen(5) forward(10)",
                    "setPenColor 0xff80ff\nsetPenWidth 5\nmoveTo 400 400\nlineTo 400 390\n",
                    {{{400, 395}, qRgb(255, 128, 255)}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelva
