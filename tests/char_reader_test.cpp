/*
 * Checks which bytes CharReader hands out and which codes its failures carry, using real files,
 * folders, pipes and devices. Most tests write a file through ScratchDir, open it by its bare
 * name, which needs the scratch folder to be the working directory, and join the reader's spans to
 * compare them with the expected text. Failures arrive as IoError, and the tests compare their
 * numeric codes. Some tests go on calling a reader that is at its end or closed, since its answer
 * there is part of what callers rely on.
 */
#include "runner/files/char_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <gtest/gtest.h>

#include "runner/files/char_writer.h"
#include "runner/files/io_error.h"
#include "tests/support/deep_folder.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace zelva {
namespace {

using test::ScratchDir;

// 0 stands for a successful opening, so a row that expects a failure cannot pass by accident. Only
// IoError is turned into a code; another exception escapes and fails the test.
int codeOfOpening(const std::string& name) {
    try {
        CharReader reader(name);
    } catch (const IoError& error) {
        return error.code();
    }
    return 0;
}

// Every span the reader hands out, joined: an empty span before the end shows as missing bytes.
std::string readAll(CharReader& reader) {
    std::string got;
    for (auto bytes = reader.refill(); !bytes.empty(); bytes = reader.refill()) {
        got.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return got;
}

TEST(CharReaderTest, HandsOutEveryByteThenNothingForever) {
    ScratchDir dir;
    // The length is given because the text holds a zero byte: without it the string would stop
    // after three bytes.
    dir.write("f", std::string("a\r\n\0\xff", 5));
    CharReader reader("f");
    EXPECT_EQ(readAll(reader), std::string("a\r\n\0\xff", 5));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(reader.refill().empty());
}

TEST(CharReaderTest, ByteTwentySixEndsTheFileForTheReader) {
    ScratchDir dir;
    // The literals break after \x1a because a hex escape takes in the hex digits behind it, and
    // "c" and "d" are such digits.
    const struct {
        std::string file;
        std::string handedOut;
    } table[] = {
        {"ab\x1a"
         "cd",
         "ab"},
        {"\x1a"
         "cd",
         ""},
        {"ab\x1a", "ab"},
        // In a later buffer, with more end codes after it.
        {std::string(600'000, 'q') + "\x1a" + std::string(600'000, 'r') + "\x1a",
         std::string(600'000, 'q')},
    };
    for (const auto& row : table) {
        dir.write("f", row.file);
        CharReader reader("f");
        // Names a failing row by its size, as the last one is 1,200,002 bytes long.
        EXPECT_EQ(readAll(reader), row.handedOut) << row.file.size();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(reader.refill().empty());
    }
}

TEST(CharReaderTest, EmptyFileIsAtEndAtOnce) {
    ScratchDir dir;
    dir.write("f", "");
    CharReader reader("f");
    EXPECT_TRUE(reader.refill().empty());
    EXPECT_TRUE(reader.refill().empty());
}

TEST(CharReaderTest, ReadsAcrossBufferBoundaries) {
    ScratchDir dir;
    std::string bytes;
    // The letters repeat every 23 bytes, which shares no factor with a power of two, so a block of
    // such a size handed out twice in place of the next one would not match.
    for (int i = 0; i < 1'000'003; ++i) bytes += static_cast<char>('a' + i % 23);
    dir.write("f", bytes);
    CharReader reader("f");
    EXPECT_EQ(readAll(reader), bytes);
}

TEST(CharReaderTest, NamesLongerThan259BytesWork) {
    ScratchDir dir;
    const std::string folder = dir.path(std::string(200, 'f'));
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string name = folder + "/" + std::string(200, 'n');
    ASSERT_GT(name.size(), 259u);
    test::writeFile(name, "xy");
    CharReader reader(name);
    EXPECT_EQ(readAll(reader), "xy");
}

// A folder nested deeper than one name can reach, as a program started in it names its files.
TEST(CharReaderTest, NamesLongerThanTheSystemTakesWork) {
    ScratchDir dir;
    const test::DeepFolder deep(dir.path());
    const std::string name = deep.write("s.txt", "xy");
    // A single system call refuses a name of this length, so the reader has to reach the file
    // another way.
    ASSERT_GT(name.size(), static_cast<std::size_t>(PATH_MAX));
    CharReader reader(name);
    EXPECT_EQ(readAll(reader), "xy");
    EXPECT_EQ(codeOfOpening(deep.path() + "/missing.txt"), ioCode::kFileNotFound);
}

TEST(CharReaderTest, FailuresCarryTheirCodes) {
    ScratchDir dir;
    dir.write("file.txt", "x");
    ASSERT_EQ(::mkdir(dir.path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.path("fifo").c_str(), 0644), 0);
    // A missing file in an existing folder gives 2; a missing folder, a file used as a folder or a
    // 300-byte name gives 3; what is not a regular file gives 5.
    const struct {
        std::string name;
        int code;
    } table[] = {
        {"", 102},
        {dir.path("missing.txt"), 2},
        {"missing.txt", 2},
        {dir.path("no-such-folder/x.txt"), 3},
        {dir.path("file.txt/x.txt"), 3},
        {dir.path(std::string(300, 'n')), 3},
        {dir.path("folder"), 5},
        {dir.path("fifo"), 5},  // refused at once: opening does not wait for a writer
        {"/dev/zero", 5},
        {"/dev/null", 5},
    };
    for (const auto& row : table) EXPECT_EQ(codeOfOpening(row.name), row.code) << row.name;
}

TEST(CharReaderTest, UnreadableFileIsAccessDenied) {
    ScratchDir dir;
    const std::string secret = dir.write("secret.txt", "x");
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
    // Root reads anything: look as an ordinary user.
    EXPECT_EQ(test::runInChild([&] { return codeOfOpening(secret); }, {.unprivileged = true}), 5);
}

TEST(CharReaderTest, MisuseOfAClosedReaderIsReported) {
    ScratchDir dir;
    dir.write("f", "abc");
    for (const bool readToTheEnd : {false, true}) {
        CharReader reader("f");
        if (readToTheEnd) readAll(reader);
        reader.close();
        try {
            // An empty span would look like the end of the file, so a closed reader has to throw,
            // even one that had reached its end.
            reader.refill();
            FAIL() << "read after close";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), 104) << readToTheEnd;
        }
        try {
            reader.close();
            FAIL() << "second close";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), 103);
        }
    }
}

TEST(CharReaderTest, AnOpenFileIsReadFromItsStartUnderTheSameRules) {
    ScratchDir dir;
    dir.write("f", std::string("ab\x1a"
                               "c",
                               4));
    UniqueFd file(::open("f", O_RDWR | O_CLOEXEC));
    // Leaves the descriptor's offset at 4, the end, so a reader that went on from there would hand
    // out nothing.
    ASSERT_EQ(::lseek(file.get(), 0, SEEK_END), 4);
    CharReader reader(std::move(file), "f");
    EXPECT_EQ(readAll(reader), "ab");
    EXPECT_TRUE(reader.refill().empty());
    // It holds the reading lock like a reader that opened the file by name.
    try {
        CharWriter writer("f");
        FAIL() << "replaced a file being read";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 32);
    }
}

TEST(CharReaderTest, AnOpenFileThatIsNoRegularFileIsAccessDenied) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // While this end is open, reading the empty pipe would wait, so the refusal must come without
    // a read.
    const UniqueFd writing(ends[1]);
    try {
        CharReader reader(UniqueFd(ends[0]), "pipe");
        FAIL() << "read a pipe";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 5);
    }
}

}  // namespace
}  // namespace zelva
