// Files from outside read without harm: regular files only, a pipe never waited on, a
// limit on the bytes held, and a message that names the file and the system's reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/small_file.h"
#include "tests/fixture.h"

namespace {

struct Case {
    const char* name;
    FileProblem problem;
    const char* message_ends; // the end of "PATH: why"
};

TEST(SmallFile, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::string dir = TempDir();
    std::ofstream(dir + "/good") << "left = a\n";
    std::ofstream(dir + "/big") << std::string(65, 'x');
    mkdir((dir + "/folder").c_str(), 0700);
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0); // no writer: an open that waited would hang here
    ASSERT_EQ(symlink("pipe", (dir + "/link-to-pipe").c_str()), 0);
    ASSERT_EQ(symlink("good", (dir + "/link-to-good").c_str()), 0);
    ASSERT_EQ(symlink("loop", (dir + "/loop").c_str()), 0);
    const int sparse = open((dir + "/sparse").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(sparse, 0);
    ASSERT_EQ(ftruncate(sparse, 2000000000), 0); // 2 GB of nothing: refused by its size, unread
    close(sparse);
    const Case cases[] = {
        {"good", FileProblem::None, ""},
        {"link-to-good", FileProblem::None, ""}, // a link is followed to a regular file
        {"missing", FileProblem::Missing, "/missing: No such file or directory"},
        {"good/below", FileProblem::Missing, "/good/below: Not a directory"},
        {"folder", FileProblem::NotAFile, "/folder: is a folder, not a file"},
        {"pipe", FileProblem::NotAFile, "/pipe: is a pipe, not a file"},
        {"link-to-pipe", FileProblem::NotAFile, "/link-to-pipe: is a pipe, not a file"},
        {"loop", FileProblem::Unreadable, "/loop: Too many levels of symbolic links"},
        {"big", FileProblem::TooLarge, "/big: is larger than 64 bytes"},
        {"sparse", FileProblem::TooLarge, "/sparse: is larger than 64 bytes"},
    };
    for (const Case& c : cases) {
        const SmallFile f = ReadSmallFile(dir + "/" + c.name, 64);
        EXPECT_EQ(f.problem, c.problem) << c.name;
        const std::string end = c.message_ends;
        EXPECT_EQ(f.message, end.empty() ? "" : dir + end) << c.name;
        EXPECT_EQ(f.bytes, c.problem == FileProblem::None ? "left = a\n" : "") << c.name;
    }
}

// A file that says it is empty and gives more (the kernel's own files do) is held to the
// limit all the same.
TEST(SmallFile, AFileThatGrowsPastTheLimitIsRefused) {
    struct stat st;
    ASSERT_EQ(stat("/proc/self/maps", &st), 0);
    ASSERT_EQ(st.st_size, 0);
    const SmallFile f = ReadSmallFile("/proc/self/maps", 16);
    EXPECT_EQ(f.problem, FileProblem::TooLarge);
    EXPECT_EQ(f.message, "/proc/self/maps: is larger than 16 bytes");
    EXPECT_TRUE(f.bytes.empty());
}

TEST(SmallFile, OpenRegularFileHandsBackTheSize) {
    const std::string path = TempDir() + "/seven";
    std::ofstream(path) << "1234567";
    const FileOpen f = OpenRegularFile(path.c_str());
    ASSERT_EQ(f.problem, FileProblem::None) << f.why;
    EXPECT_EQ(f.size, 7);
    EXPECT_EQ(fcntl(f.fd, F_GETFL) & O_NONBLOCK, 0) << "blocking again, as any file";
    close(f.fd);
}

TEST(SmallFile, PrintableEscapesWhatATerminalWouldObey) {
    const struct {
        std::string bytes, shown;
    } cases[] = {
        {"left = a", "left = a"},
        {"\x1b[2Jgone", "\\x1b[2Jgone"},             // an escape sequence
        {std::string("a\0b", 3), "a\\x00b"},          // a NUL
        {"tab\there\r", "tab\\x09here\\x0d"},
        {"back\\slash", "back\\\\slash"},             // so that \x1b written in a file stays apart
        {"J\xc3\xbcrgen \xe2\x82\xac", "J\xc3\xbcrgen \xe2\x82\xac"}, // letters and signs as they are
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},           // a C1 control (CSI) in UTF-8
        {"\x9b" "31m", "\\x9b31m"},                   // the same as a bare byte
        {"\xc0\xaf \xed\xa0\x80 \xf8", "\\xc0\\xaf \\xed\\xa0\\x80 \\xf8"}, // overlong, a surrogate, no UTF-8
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"\xef\xbb\xbflevel", "\\xef\\xbb\\xbflevel"},       // a byte-order mark, which shows nothing
        {"a\xe2\x80\x8b" "b \xe2\x80\xae" "evil", "a\\xe2\\x80\\x8bb \\xe2\\x80\\xaeevil"}, // zero width; right to left
    };
    for (const auto& c : cases) EXPECT_EQ(Printable(c.bytes), c.shown) << c.shown;
}

} // namespace
