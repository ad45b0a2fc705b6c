#include "runner/files/char_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <span>

#include <gtest/gtest.h>

#include "runner/files/char_reader.h"
#include "runner/files/io_error.h"
#include "tests/support/io_codes.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::bytesOf;
using test::codeOf;
using test::ScratchDir;

void writeAll(const std::string& name, const std::string& bytes) {
    CharWriter writer(name);
    writer.append(bytesOf(bytes));
    writer.close();
}

TEST(CharWriterTest, WritesExactlyTheBytesGiven) {
    ScratchDir dir;
    std::string bytes(700'000, 'q');
    bytes[0] = '\x1a';
    bytes[1] = '\0';
    writeAll("out.txt", bytes);
    EXPECT_EQ(dir.read("out.txt"), bytes);
    EXPECT_EQ(dir.listing(), "out.txt");
}

TEST(CharWriterTest, SpansOfEverySizeKeepTheirOrder) {
    // Small spans are gathered, large ones go out at once: none may overtake another.
    ScratchDir dir;
    const std::size_t large = CharWriter::kLargeSpan;
    const std::size_t sizes[] = {
        0, 1,         large,     3,         large - 1, 2 * large + 5, large * 2 - 2,
        7, large - 3, large - 3, large - 3, 1,         large + 1,     0,
        2};
    std::string expected;
    CharWriter writer("out.txt");
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const std::string span(sizes[i], static_cast<char>('a' + i));
        writer.append(bytesOf(span));
        expected += span;
    }
    writer.close();
    EXPECT_EQ(dir.read("out.txt"), expected);
}

TEST(CharWriterTest, ReplacesAnExistingFileWhole) {
    ScratchDir dir;
    dir.write("out.txt", "a much longer previous content");
    writeAll("out.txt", "new");
    EXPECT_EQ(dir.read("out.txt"), "new");
}

TEST(CharWriterTest, CreatingAFileThatIsOpenForReadingIsASharingViolation) {
    ScratchDir dir;
    dir.write("same.txt", "keep me");
    ASSERT_EQ(::link(dir.path("same.txt").c_str(), dir.path("other-name.txt").c_str()), 0);
    {
        CharReader reader("same.txt");
        EXPECT_EQ(codeOf([] { CharWriter writer("same.txt"); }), 32);
        // The same file under another name is the same file.
        EXPECT_EQ(codeOf([] { CharWriter writer("other-name.txt"); }), 32);
    }
    EXPECT_EQ(dir.read("same.txt"), "keep me");
    EXPECT_EQ(dir.listing(), "other-name.txt same.txt");
    // Once the reader is closed the file can be replaced.
    writeAll("same.txt", "new");
    EXPECT_EQ(dir.read("same.txt"), "new");
}

TEST(CharWriterTest, PlantedLinksAreReplacedNotFollowed) {
    ScratchDir dir;
    dir.write("victim.txt", "precious");
    ASSERT_EQ(::symlink("victim.txt", dir.path("out.txt").c_str()), 0);
    ASSERT_EQ(::link(dir.path("victim.txt").c_str(), dir.path("hard.txt").c_str()), 0);
    writeAll("out.txt", "ours");
    writeAll("hard.txt", "ours too");
    EXPECT_EQ(dir.read("victim.txt"), "precious");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.path("out.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.read("out.txt"), "ours");
}

// Whatever a hostile user of a shared folder plants under the name: it is replaced (never
// followed, never waited on) or, when it is a folder, the write is refused; either way nothing
// is made elsewhere and no temporary file stays.
struct PlantCase {
    const char* name;
    std::function<void(const ScratchDir&)> plant;
    int code;
    std::string listing;
};

class PlantedNameTest : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedNameTest, IsReplacedOrRefusedNeverFollowed) {
    ScratchDir dir;
    GetParam().plant(dir);
    EXPECT_EQ(codeOf([] { writeAll("out.txt", "ours"); }), GetParam().code);
    EXPECT_EQ(dir.listing(), GetParam().listing);
    if (GetParam().code == 0) {
        EXPECT_EQ(dir.read("out.txt"), "ours");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedNameTest,
    ::testing::Values(
        PlantCase{"Fifo", [](const ScratchDir& d) { ::mkfifo(d.path("out.txt").c_str(), 0666); }, 0,
                  "out.txt"},
        PlantCase{"LinkToAFifo",
                  [](const ScratchDir& d) {
                      ::mkfifo(d.path("pipe").c_str(), 0666);
                      ::symlink("pipe", d.path("out.txt").c_str());
                  },
                  0, "out.txt pipe"},
        PlantCase{
            "DanglingLink",
            [](const ScratchDir& d) { ::symlink("made-by-us.txt", d.path("out.txt").c_str()); }, 0,
            "out.txt"},
        PlantCase{"LinkToAFolder",
                  [](const ScratchDir& d) {
                      ::mkdir(d.path("folder").c_str(), 0755);
                      ::symlink("folder", d.path("out.txt").c_str());
                  },
                  0, "folder out.txt"},
        PlantCase{"Folder", [](const ScratchDir& d) { ::mkdir(d.path("out.txt").c_str(), 0755); },
                  5, "out.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharWriterTest, DiskFullIsReportedAndKeepsThePreviousFile) {
    ScratchDir dir;
    dir.write("out.txt", "previous");
    // A file size limit makes writes past it fail as a full disk does.
    const int code = test::runInChild(
        [] { return codeOf([] { writeAll("out.txt", std::string(1'000'000, 'x')); }); },
        {.fileSizeLimitBytes = 100'000});
    EXPECT_EQ(code, 101);
    EXPECT_EQ(dir.read("out.txt"), "previous");
    EXPECT_EQ(dir.listing(), "out.txt");
}

TEST(CharWriterTest, ReadOnlyFolderIsAccessDenied) {
    ScratchDir dir;
    ASSERT_EQ(::mkdir(dir.path("locked").c_str(), 0555), 0);
    const std::string target = dir.path("locked/out.txt");
    EXPECT_EQ(test::runInChild([&] { return codeOf([&] { CharWriter writer(target); }); },
                               {.unprivileged = true}),
              5);
}

TEST(CharWriterTest, MissingFolderIsInvalidFilename) {
    ScratchDir dir;
    EXPECT_EQ(codeOf([&] { CharWriter writer(dir.path("nowhere/out.txt")); }), 3);
}

TEST(CharWriterTest, AWriterNeverClosedLeavesNothingBehind) {
    ScratchDir dir;
    {
        CharWriter writer("out.txt");
        writer.append(bytesOf("x"));
    }
    EXPECT_EQ(dir.listing(), "");
}

TEST(CharWriterTest, MisuseOfAClosedWriterIsReported) {
    ScratchDir dir;
    CharWriter writer("out.txt");
    writer.close();
    EXPECT_EQ(codeOf([&] { writer.append(bytesOf("x")); }), 105);
    EXPECT_EQ(codeOf([&] { writer.close(); }), 103);
    EXPECT_EQ(codeOf([] { CharWriter unnamed(""); }), 102);
}

// The working copy is held from its creation until it has been read back: once in place, it
// is in use for every other writer, and it is read through the file written, whatever the
// name leads to by then.
TEST(CharWriterTest, AFileClosedForReadingStaysInUseAndIsTheOneWritten) {
    ScratchDir dir;
    CharWriter writer("out.txt");
    writer.append(bytesOf("o"));
    CharReader ours(writer.closeForReading(), "out.txt");
    EXPECT_EQ(codeOf([] { CharWriter other("out.txt"); }), 32);
    // Somebody replaces the name anyway, by hand.
    dir.write("theirs.txt", "t");
    ASSERT_EQ(::rename(dir.path("theirs.txt").c_str(), dir.path("out.txt").c_str()), 0);
    const auto bytes = ours.refill();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "o");
    EXPECT_TRUE(ours.refill().empty());
}

TEST(CharWriterTest, ANameTakenByAFileInUseWhileWritingIsNotReplaced) {
    ScratchDir dir;
    CharWriter late("out.txt");
    late.append(bytesOf("l"));
    // Another writer finishes first and its file is being read.
    CharWriter early("out.txt");
    early.append(bytesOf("e"));
    CharReader reading(early.closeForReading(), "out.txt");
    EXPECT_EQ(codeOf([&] { late.close(); }), 32);
    EXPECT_EQ(dir.read("out.txt"), "e");
    EXPECT_EQ(dir.listing(), "out.txt");
}

}  // namespace
}  // namespace zelva
