#include "char_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "char_reader.h"
#include "in_out_error.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace zelva {
namespace {

using test::ScratchDir;

void writeAll(const std::string& name, const std::string& bytes) {
    CharWriter writer(name);
    for (unsigned char c : bytes) writer.writeChar(c);
    writer.close();
}

int codeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EInOutError& error) {
        return error.code();
    }
    return 0;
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
    EXPECT_EQ(test::runInChild([&] { return codeOf([&] { CharWriter writer(target); }); }, {.unprivileged = true}), 5);
}

TEST(CharWriterTest, MissingFolderIsInvalidFilename) {
    ScratchDir dir;
    EXPECT_EQ(codeOf([&] { CharWriter writer(dir.path("nowhere/out.txt")); }), 3);
}

TEST(CharWriterTest, AWriterNeverClosedLeavesNothingBehind) {
    ScratchDir dir;
    {
        CharWriter writer("out.txt");
        writer.writeChar('x');
    }
    EXPECT_EQ(dir.listing(), "");
}

TEST(CharWriterTest, MisuseOfAClosedWriterIsReported) {
    ScratchDir dir;
    CharWriter writer("out.txt");
    writer.close();
    EXPECT_EQ(codeOf([&] { writer.writeChar('x'); }), 105);
    EXPECT_EQ(codeOf([&] { writer.close(); }), 103);
    EXPECT_EQ(codeOf([] { CharWriter unnamed(""); }), 102);
}

}  // namespace
}  // namespace zelva
