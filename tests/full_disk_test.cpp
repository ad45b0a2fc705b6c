// A real full disk: a small tmpfs mounted for each test and filled up. Only root can mount;
// elsewhere the tests are skipped and say so. Whatever does not fit, the file already under
// the name stays whole and nothing is left beside it.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "runner/files/working_copy.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelva_render.h"

namespace zelva {
namespace {

using test::render;
using test::ScratchDir;

// A tmpfs mounted on a folder for as long as the object lives.
class TmpfsMount {
public:
    TmpfsMount(const std::string& folder, const std::string& options) : folder_(folder) {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~TmpfsMount() {
        if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

class FullDiskTest : public ::testing::Test {
protected:
    // Mounts a tmpfs on the folder "disk"; false when that cannot be done here.
    bool mountDisk(const std::string& options) {
        if (::mkdir(disk().c_str(), 0755) != 0) return false;
        mount_.emplace(disk(), options);
        return mount_->mounted();
    }
    std::string whyNotMounted() const {
        return "cannot mount a tmpfs here (" + (mount_ ? mount_->error() : "no folder") +
               "); that takes root";
    }
    std::string disk() const { return dir.path("disk"); }

    // Writes a file on the disk until there is no room for one more byte.
    void fillDisk() {
        const int fd =
            ::open((disk() + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const int err = errno;
        ::close(fd);
        ASSERT_EQ(err, ENOSPC);
    }

    ScratchDir dir{ScratchDir::Cwd::Keep};

private:
    std::optional<TmpfsMount> mount_;  // after dir: unmounted before the folder is removed
};

TEST_F(FullDiskTest, WorkingCopyThatDoesNotFitIsDiskFullAndKeepsThePreviousOne) {
    if (!mountDisk("size=64k,mode=0755")) GTEST_SKIP() << whyNotMounted();
    test::writeFile(disk() + "/" + kWorkingCopyName, "previous");
    fillDisk();
    const std::string script = dir.write("script.txt", "x pen(1) forward(10)");
    const auto result = render({script}, {.cwd = disk()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zelva-render: Disk full.\n");
    EXPECT_EQ(dir.read(disk() + "/" + kWorkingCopyName), "previous");
    EXPECT_EQ(dir.listing("disk"), std::string("filler ") + kWorkingCopyName);
}

TEST_F(FullDiskTest, NoRoomForAnotherFileIsDiskFullToo) {
    // Two inodes: the disk's own folder and the previous working copy.
    if (!mountDisk("size=64k,nr_inodes=2,mode=0755")) GTEST_SKIP() << whyNotMounted();
    test::writeFile(disk() + "/" + kWorkingCopyName, "previous");
    const std::string script = dir.write("script.txt", "x pen(1) forward(10)");
    const auto result = render({script}, {.cwd = disk()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zelva-render: Disk full.\n");
    EXPECT_EQ(dir.read(disk() + "/" + kWorkingCopyName), "previous");
    EXPECT_EQ(dir.listing("disk"), kWorkingCopyName);
}

TEST_F(FullDiskTest, PictureThatDoesNotFitIsReportedAndKeepsThePreviousOne) {
    if (!mountDisk("size=64k,mode=0755")) GTEST_SKIP() << whyNotMounted();
    const std::string picture = disk() + "/out.png";
    test::writeFile(picture, "previous picture");
    fillDisk();
    const std::string script = dir.write("script.txt", "x pen(1) forward(10)");
    const auto result = render({"--output", picture, script}, {.cwd = dir.path()});
    EXPECT_EQ(result.exitCode, 1);
    // Only our message: the picture is encoded in memory, so no encoder complains of the disk.
    EXPECT_EQ(result.err,
              "zelva-render: cannot write the picture to " + picture + ": Disk full.\n");
    EXPECT_EQ(dir.read(picture), "previous picture");
    EXPECT_EQ(dir.listing("disk"), "filler out.png");
}

}  // namespace
}  // namespace zelva
