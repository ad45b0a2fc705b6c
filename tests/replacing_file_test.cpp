#include "runner/files/replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "runner/files/io_error.h"
#include "tests/support/io_codes.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using Staging = ReplacingFile::Staging;
using test::bytesOf;
using test::codeOf;
using test::ScratchDir;

// Both ways to stage the new file: unnamed, and the hidden name file systems without unnamed
// files fall back to.
class ReplacingFileTest : public ::testing::TestWithParam<Staging> {};

TEST_P(ReplacingFileTest, TheTargetChangesOnlyAtCommitAndThenWhole) {
    ScratchDir dir;
    dir.write("out.txt", "a longer previous content");
    ReplacingFile file("out.txt", GetParam());
    file.write(bytesOf("new"));
    file.write(bytesOf(" bytes"));
    EXPECT_EQ(dir.read("out.txt"), "a longer previous content");
    if (GetParam() == Staging::Unnamed) {
        EXPECT_EQ(dir.listing(), "out.txt");
    }
    file.commit();
    EXPECT_EQ(dir.read("out.txt"), "new bytes");
    EXPECT_EQ(dir.listing(), "out.txt");
}

TEST_P(ReplacingFileTest, AnUncommittedFileLeavesTheFolderAsItWas) {
    ScratchDir dir;
    dir.write("out.txt", "previous");
    {
        ReplacingFile file("out.txt", GetParam());
        file.write(bytesOf("never seen"));
    }
    { ReplacingFile fresh(dir.path("new.txt"), GetParam()); }
    EXPECT_EQ(dir.read("out.txt"), "previous");
    EXPECT_EQ(dir.listing(), "out.txt");
}

TEST_P(ReplacingFileTest, AFailedWriteDiscardsTheFile) {
    ScratchDir dir;
    dir.write("out.txt", "previous");
    // A file size limit makes writes past it fail as a full disk does.
    const int codes = test::runInChild(
        [&] {
            ReplacingFile file("out.txt", GetParam());
            const int failed = codeOf([&] { file.write(bytesOf(std::string(200'000, 'x'))); });
            const int later = codeOf([&] { file.write(bytesOf("x")); });
            return failed == 101 && later == 105 ? 0 : 1;
        },
        {.fileSizeLimitBytes = 100'000});
    EXPECT_EQ(codes, 0) << "disk full, then not open for output";
    EXPECT_EQ(dir.read("out.txt"), "previous");
    EXPECT_EQ(dir.listing(), "out.txt");
}

TEST_P(ReplacingFileTest, TheNewFileHasMode0666LessTheUmask) {
    ScratchDir dir;
    const mode_t previousMask = ::umask(027);
    {
        ReplacingFile file("out.txt", GetParam());
        file.commit();
    }
    ::umask(previousMask);
    struct stat st {};
    ASSERT_EQ(::stat(dir.path("out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file replaced keeps its permission bits, never setuid or setgid, whatever the umask; a link
// at the name is not the file, so the new file is made as any other. Another hard link to the
// replaced file keeps the old bytes: the replacement is a new file.
TEST_P(ReplacingFileTest, TheReplacedFilesPermissionBitsAreKept) {
    const struct {
        mode_t before;
        mode_t after;
    } table[] = {{0600, 0600}, {0640, 0640}, {0755, 0755}, {0444, 0444}, {06755, 0755}};
    for (const auto& row : table) {
        ScratchDir dir;
        dir.write("out.txt", "previous");
        ASSERT_EQ(::chmod(dir.path("out.txt").c_str(), row.before), 0);
        ASSERT_EQ(::link(dir.path("out.txt").c_str(), dir.path("other-link.txt").c_str()), 0);
        const mode_t previousMask = ::umask(022);
        {
            ReplacingFile file("out.txt", GetParam());
            file.write(bytesOf("new"));
            file.commit();
        }
        ::umask(previousMask);
        struct stat st {};
        ASSERT_EQ(::stat(dir.path("out.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, row.after) << std::oct << row.before;
        EXPECT_EQ(dir.read("out.txt"), "new");
        EXPECT_EQ(dir.read("other-link.txt"), "previous");
    }
    ScratchDir dir;
    ASSERT_EQ(::chmod(dir.write("private.txt", "mine").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("private.txt", dir.path("out.txt").c_str()), 0);
    const mode_t previousMask = ::umask(022);
    {
        ReplacingFile file("out.txt", GetParam());
        file.commit();
    }
    ::umask(previousMask);
    struct stat st {};
    ASSERT_EQ(::lstat(dir.path("out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_P(ReplacingFileTest, AfterCommitTheDescriptorIsTheFileInPlace) {
    ScratchDir dir;
    ReplacingFile file("out.txt", GetParam());
    file.write(bytesOf("written"));
    file.commit();
    const UniqueFd fd = file.release();
    // A later replacement under the same name does not change what the descriptor holds.
    struct stat inPlace {};
    struct stat held {};
    ASSERT_EQ(::stat(dir.path("out.txt").c_str(), &inPlace), 0);
    ASSERT_EQ(::fstat(fd.get(), &held), 0);
    EXPECT_EQ(held.st_ino, inPlace.st_ino);
    dir.write("other.txt", "replaced");
    ASSERT_EQ(::rename(dir.path("other.txt").c_str(), dir.path("out.txt").c_str()), 0);
    char back[16] = {};
    EXPECT_EQ(::pread(fd.get(), back, sizeof back, 0), 7);
    EXPECT_EQ(std::string(back), "written");
}

TEST_P(ReplacingFileTest, MisuseIsReported) {
    ScratchDir dir;
    ReplacingFile file("out.txt", GetParam());
    EXPECT_EQ(codeOf([&] { (void)file.release(); }), 103);
    file.commit();
    EXPECT_EQ(codeOf([&] { file.write(bytesOf("x")); }), 105);
    EXPECT_EQ(codeOf([&] { file.commit(); }), 103);
    EXPECT_EQ(codeOf([] { ReplacingFile unnamed(""); }), 102);
}

INSTANTIATE_TEST_SUITE_P(Stagings, ReplacingFileTest,
                         ::testing::Values(Staging::Unnamed, Staging::Named), [](const auto& info) {
                             return info.param == Staging::Unnamed ? "Unnamed" : "Named";
                         });

TEST(ReplacingFileTest, FailuresAreCodedForTheTarget) {
    ScratchDir dir;
    ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0755), 0);
    EXPECT_EQ(codeOf([&] { ReplacingFile file(dir.path("nowhere/out.txt")); }), 3);
    // A folder under the name is found only when the file is put in place.
    EXPECT_EQ(codeOf([] {
                  ReplacingFile file("folder");
                  file.commit();
              }),
              5);
    EXPECT_EQ(dir.listing(), "folder");
}

}  // namespace
}  // namespace zelva
