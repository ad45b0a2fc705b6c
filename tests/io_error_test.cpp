/*
 * Checks the numeric error codes on their way from Linux to the user. codeForErrno() turns an
 * errno and the path concerned into a code, IoError gives the code its message, and displayText()
 * finishes the message for display.
 */
#include "runner/files/io_error.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

TEST(InOutErrorTest, EachCodeCarriesItsMessage) {
    // A code without a text of its own falls back to "I/O error" and its number.
    const std::pair<int, const char*> table[] = {{2, "File not found"},
                                                 {3, "Invalid filename"},
                                                 {4, "Too many open files"},
                                                 {5, "File access denied"},
                                                 {100, "Read beyond end of file"},
                                                 {101, "Disk full"},
                                                 {106, "Invalid numeric input"},
                                                 {900, "Standard input is closed"},
                                                 {901, "The pipe's reader has left"},
                                                 {32, "I/O error 32"},
                                                 {102, "I/O error 102"},
                                                 {103, "I/O error 103"},
                                                 {104, "I/O error 104"},
                                                 {105, "I/O error 105"},
                                                 {1005, "I/O error 1005"}};
    for (const auto& [code, message] : table) {
        const IoError error(code);
        EXPECT_EQ(error.code(), code);
        EXPECT_STREQ(error.what(), message);
    }
}

// The last character decides: a full stop is added only when its code is above that of "." itself.
// "/" comes just after "." in ASCII and gets one, "," comes before it and does not. An empty text
// stays empty.
TEST(InOutErrorTest, DisplayTextAddsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(displayText("File not found"), "File not found.");
    EXPECT_EQ(displayText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(displayText("Done."), "Done.");
    EXPECT_EQ(displayText("Wait,"), "Wait,");
    EXPECT_EQ(displayText("Slash/"), "Slash/.");
    EXPECT_EQ(displayText(""), "");
}

// ENOENT alone does not tell a missing file from a missing folder, so the path decides: 2 when the
// folder that would hold the file exists, 3 when it does not. An errno without a code of its own
// becomes 1000 plus its number, so EIO, 5 on Linux, gives 1005.
TEST(InOutErrorTest, LinuxErrorsMapOntoTheProgramsCodes) {
    test::ScratchDir dir;
    dir.write("file.txt", "x");
    const struct {
        int err;
        std::string path;
        int code;
    } table[] = {
        {ENOENT, "missing.txt", 2},
        {ENOENT, dir.path("missing.txt"), 2},
        {ENOENT, dir.path("no-folder/missing.txt"), 3},
        {ENOENT, "/missing.txt", 2},
        {ENOTDIR, dir.path("file.txt/x"), 3},
        {ENAMETOOLONG, "x", 3},
        {EACCES, "x", 5},
        {EPERM, "x", 5},
        {EISDIR, "x", 5},
        {ENXIO, "x", 5},
        {ENODEV, "x", 5},
        {EROFS, "x", 5},
        {EMFILE, "x", 4},
        {ENFILE, "x", 4},
        {ENOSPC, "x", 101},
        {EDQUOT, "x", 101},
        {EFBIG, "x", 101},
        {ETXTBSY, "x", 32},
        {EPIPE, "x", 901},
        {EIO, "x", 1000 + EIO},
    };
    for (const auto& row : table) {
        EXPECT_EQ(codeForErrno(row.err, row.path), row.code) << row.err << " " << row.path;
    }
}

}  // namespace
}  // namespace zelva
