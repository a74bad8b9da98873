// Where the game keeps its recordings: the folder under $XDG_STATE_HOME, a file written as
// NAME.part and renamed to NAME when made whole, names by the start time, the newest 20.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/recording_file.h"
#include "tests/fixture.h"

namespace {

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(RecordingFiles, WrittenAsPartThenMadeWhole) {
    const std::string dir = TempDir();
    const std::string a = dir + "/a.replay", b = dir + "/b.replay";
    RecordingFiles files;
    std::string error;
    ASSERT_TRUE(files.Add(a, error)) << error;
    ASSERT_TRUE(files.Add(b, error)) << error;
    files.Append("FBRE", 4);
    files.Append("PLAY", 4);
    EXPECT_EQ(Read(a + ".part"), "FBREPLAY") << "written as the match goes";
    EXPECT_FALSE(Exists(a));
    files.Finish();
    EXPECT_FALSE(Exists(a + ".part"));
    EXPECT_EQ(Read(a), "FBREPLAY");
    EXPECT_EQ(Read(b), "FBREPLAY");
}

TEST(RecordingFiles, AFolderThatCannotBeWrittenIsSaid) {
    RecordingFiles files;
    std::string error;
    EXPECT_FALSE(files.Add("/proc/no-such-folder/a.replay", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(files.Empty());
}

TEST(RecordingFiles, TheFolderUnderTheStateHome) {
    const std::string dir = TempDir();
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_STATE_HOME", dir.c_str(), 1);
    std::string folder, error;
    EXPECT_TRUE(RecordingsFolder(folder, error)) << error;
    EXPECT_EQ(folder, dir + "/football/replays");
    EXPECT_EQ(access(folder.c_str(), W_OK), 0) << "made";
    setenv("XDG_STATE_HOME", "/proc/no-such-folder", 1);
    EXPECT_FALSE(RecordingsFolder(folder, error));
    if (old)
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

TEST(RecordingFiles, NamedByTheStartTimeNeverTwice) {
    const std::string dir = TempDir();
    const std::string first = RecordingName(dir, 1797000000);
    EXPECT_EQ(first.substr(first.size() - 7), ".replay");
    std::ofstream(first).put('x');
    const std::string second = RecordingName(dir, 1797000000);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.substr(second.size() - 9), "-2.replay");
}

TEST(RecordingFiles, TheNewestTwentyKept) {
    const std::string dir = TempDir();
    for (int i = 0; i < 23; i++) {
        char name[64];
        std::snprintf(name, sizeof name, "/2026-12-%02d_10-00-00.replay%s", i + 1, i == 1 ? ".part" : "");
        std::ofstream(dir + name).put('x');
    }
    std::ofstream(dir + "/notes.txt").put('x');
    KeepNewest(dir, 20);
    EXPECT_FALSE(Exists(dir + "/2026-12-01_10-00-00.replay"));
    EXPECT_FALSE(Exists(dir + "/2026-12-02_10-00-00.replay.part")) << "one cut short by a crash counts too";
    EXPECT_FALSE(Exists(dir + "/2026-12-03_10-00-00.replay"));
    EXPECT_TRUE(Exists(dir + "/2026-12-04_10-00-00.replay"));
    EXPECT_TRUE(Exists(dir + "/2026-12-23_10-00-00.replay"));
    EXPECT_TRUE(Exists(dir + "/notes.txt")) << "only recordings are removed";
}

} // namespace
