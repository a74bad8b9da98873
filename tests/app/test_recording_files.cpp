// Where the game keeps its recordings: the folder under $XDG_STATE_HOME, a file written as
// NAME.part and renamed to NAME when made whole, names by the start time, the newest 20.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/recordings/recording_file.h"
#include "replay/recording_platform.h"
#include "tests/fixture.h"
#include "tests/memory_sink.h"

namespace {

std::string Base(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The names in a folder, . and .. left out.
std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.insert(e->d_name);
        closedir(d);
    }
    return out;
}

// A recording of a match started at `started` (seconds since 1970), finished.
std::string Recorded(long long started) {
    Memory m;
    RecordingWriter w(m.Sink(), RecordingHeader(1, MatchOptions(), started));
    w.Finish(0, 0, "esc", 0);
    return m.bytes;
}

// A whole match of the game's own, started at `when`, written into `dir`; its name.
std::string Play(const std::string& dir, long long when) {
    RecordingFiles files;
    std::string error;
    EXPECT_TRUE(files.AddOwn(dir, when, error)) << error;
    const std::string bytes = Recorded(when);
    files.Append(bytes.data(), bytes.size());
    files.Finish();
    return RecordingName(dir, when, 1);
}

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(RecordingFiles, WrittenAsPartThenMadeWhole) {
    const std::string dir = TempDir();
    const std::string own = RecordingName(dir, 1797000000), named = dir + "/b.replay";
    RecordingFiles files;
    std::string error;
    ASSERT_TRUE(files.AddOwn(dir, 1797000000, error)) << error;
    ASSERT_TRUE(files.AddNamed(named, error)) << error;
    files.Append("FBRE", 4);
    files.Append("PLAY", 4);
    EXPECT_EQ(Read(own + ".part"), "FBREPLAY") << "written as the match goes";
    EXPECT_FALSE(Exists(own));
    EXPECT_EQ(Names(dir).size(), 2u) << "the game's NAME.part and the player's file's temporary";
    files.Finish();
    EXPECT_EQ(Read(own), "FBREPLAY");
    EXPECT_EQ(Read(named), "FBREPLAY");
    EXPECT_EQ(Names(dir), (std::set<std::string>{Base(own), "b.replay"})) << "no temporary left";
}

TEST(RecordingFiles, AFolderThatCannotBeWrittenIsSaid) {
    RecordingFiles files;
    std::string error;
    EXPECT_FALSE(files.AddNamed("/proc/no-such-folder/a.replay", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(files.AddOwn("/proc/no-such-folder", 1797000000, error));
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
    const std::string file_home = TempDir();
    ASSERT_EQ(mkdir((file_home + "/football").c_str(), 0700), 0);
    std::ofstream(file_home + "/football/replays") << "a file";
    setenv("XDG_STATE_HOME", file_home.c_str(), 1);
    EXPECT_FALSE(RecordingsFolder(folder, error));
    EXPECT_EQ(error, "a file stands where the folder would be");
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

TEST(RecordingFiles, TheNewestTwentyOfTheGamesOwnKept) {
    const std::string dir = TempDir();
    for (int i = 0; i < 23; i++) {
        char name[64];
        std::snprintf(name, sizeof name, "/2026-12-%02d_10-00-00.replay%s", i + 1, i == 1 ? ".part" : "");
        std::ofstream(dir + name).put('x'); // no header: ordered by the file's time, then the name
    }
    std::ofstream(dir + "/notes.txt").put('x');
    std::ofstream(dir + "/my-best-goal.replay").put('x');
    KeepNewest(dir, 20);
    EXPECT_FALSE(Exists(dir + "/2026-12-01_10-00-00.replay"));
    EXPECT_TRUE(Exists(dir + "/2026-12-02_10-00-00.replay.part")) << "a running match's, or a crash's: never counted";
    EXPECT_FALSE(Exists(dir + "/2026-12-03_10-00-00.replay")) << "22 finished: the two oldest go";
    EXPECT_TRUE(Exists(dir + "/2026-12-04_10-00-00.replay"));
    EXPECT_TRUE(Exists(dir + "/2026-12-23_10-00-00.replay"));
    EXPECT_TRUE(Exists(dir + "/notes.txt")) << "only recordings are removed";
    EXPECT_TRUE(Exists(dir + "/my-best-goal.replay")) << "a name the player gave is never the game's";
}

TEST(RecordingFiles, OwnNames) {
    const std::pair<const char*, bool> cases[] = {
        {"2026-12-16_15-30-00.replay", true},       {"2026-12-16_15-30-00-2.replay", true},
        {"2026-12-16_15-30-00-17.replay", true},    {"2026-12-16_15-30-00.replay.part", false},
        {"2026-12-16_15-30-00-0.replay", false},    {"2026-12-16_15-30-00-.replay", false},
        {"2026-12-16 15-30-00.replay", false},      {"my-2026-12-16_15-30-00.replay", false},
        {"2026-12-16_15-30-00.replay.bak", false},  {"2026-12-16_15-30-00-x.replay", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OwnRecordingName(c.first), c.second) << c.first;
}

// The order is the start time the recordings hold, not their names: twenty recordings named
// in the future (the clock was ahead once) neither make a new match delete its own
// recording nor outlive it by their names alone.
TEST(RecordingFiles, OrderedByTheRecordedStartTime) {
    const std::string dir = TempDir();
    const long long now = 1797000000;
    for (int i = 0; i < 20; i++) {
        const std::string future = RecordingName(dir, now + 86400 * 365 + i, 1);
        std::ofstream(future, std::ios::binary) << Recorded(now - 1000 + i); // started before now, by its header
    }
    const std::string mine = Play(dir, now);
    KeepNewest(dir, 20); // the next match's start
    EXPECT_TRUE(Exists(mine)) << "the newest by its start time";
    EXPECT_FALSE(Exists(RecordingName(dir, now + 86400 * 365, 1))) << "the oldest by its header, whatever its name";
    EXPECT_EQ(Names(dir).size(), 20u);
}

// A long match runs while twenty others start and end beside it: its .part is never
// counted, so never removed, and it is made whole at its end.
TEST(RecordingFiles, ARunningMatchOutlivesTwentyLaterStarts) {
    const std::string dir = TempDir();
    const long long start = 1797000000;
    RecordingFiles running;
    std::string error;
    ASSERT_TRUE(running.AddOwn(dir, start, error)) << error;
    const std::string bytes = Recorded(start);
    running.Append(bytes.data(), bytes.size());
    for (int i = 1; i <= 20; i++) {
        Play(dir, start + 60 * i);
        KeepNewest(dir, 20);
        ASSERT_TRUE(Exists(RecordingName(dir, start, 1) + ".part")) << "after " << i << " later starts";
    }
    running.Finish();
    EXPECT_EQ(Read(RecordingName(dir, start, 1)), bytes);
    KeepNewest(dir, 20);
    EXPECT_FALSE(Exists(RecordingName(dir, start, 1))) << "once finished, the oldest of 21 goes";
}

// Two games that start in the same second claim two names; a name that another file took
// while the match ran is left alone, and the recording takes the next free one.
TEST(RecordingFiles, ANameTakenGetsTheNextFreeOne) {
    const std::string dir = TempDir();
    const long long when = 1797000000;
    RecordingFiles a, b;
    std::string error;
    ASSERT_TRUE(a.AddOwn(dir, when, error)) << error;
    ASSERT_TRUE(b.AddOwn(dir, when, error)) << error;
    a.Append("A", 1);
    b.Append("B", 1);
    std::ofstream(RecordingName(dir, when, 1)) << "the player's copy";
    const std::vector<std::string> a_whole = a.Finish();
    b.Finish();
    EXPECT_EQ(Read(RecordingName(dir, when, 1)), "the player's copy") << "never replaced";
    EXPECT_EQ(Read(RecordingName(dir, when, 2)), "B") << "b claimed -2 at its start";
    EXPECT_EQ(Read(RecordingName(dir, when, 3)), "A") << "a's name was taken: the next free one";
    EXPECT_EQ(Names(dir).size(), 3u);
    EXPECT_EQ(a_whole, std::vector<std::string>{RecordingName(dir, when, 3)}) << "where a's match went, not its first name";
}

// A later name taken meanwhile moves on to the next number of the same start (-3 after
// -2), a name the rotation knows as the game's own.
TEST(RecordingFiles, ALaterNameTakenMovesToTheNextNumber) {
    const std::string dir = TempDir();
    const long long when = 1797000000;
    RecordingFiles a, b;
    std::string error;
    ASSERT_TRUE(a.AddOwn(dir, when, error)) << error;
    ASSERT_TRUE(b.AddOwn(dir, when, error)) << error;
    a.Append("A", 1);
    b.Append("B", 1);
    std::ofstream(RecordingName(dir, when, 2)) << "the player's copy";
    EXPECT_EQ(b.Finish(), std::vector<std::string>{RecordingName(dir, when, 3)});
    a.Finish();
    EXPECT_EQ(Read(RecordingName(dir, when, 1)), "A");
    EXPECT_EQ(Read(RecordingName(dir, when, 2)), "the player's copy") << "never replaced";
    EXPECT_EQ(Read(RecordingName(dir, when, 3)), "B");
    EXPECT_EQ(Names(dir).size(), 3u);
}

// --record FILE replaces only a regular file: a link is written through to its file, whose
// permissions stay, and a pipe, a folder or a link to nothing is refused before the match,
// left as it stands.
TEST(RecordingFiles, RecordOnlyOntoARegularFile) {
    const std::string dir = TempDir();
    std::ofstream(dir + "/target.replay") << "old";
    ASSERT_EQ(chmod((dir + "/target.replay").c_str(), 0600), 0);
    ASSERT_EQ(symlink("target.replay", (dir + "/link.replay").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/pipe.replay").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/folder.replay").c_str(), 0700), 0);
    ASSERT_EQ(symlink("missing.replay", (dir + "/dangling.replay").c_str()), 0);
    ASSERT_EQ(symlink("pipe.replay", (dir + "/to-pipe.replay").c_str()), 0);
    const struct {
        const char* name;
        const char* error; // "" when it records
    } cases[] = {
        {"new.replay", ""},
        {"link.replay", ""},
        {"pipe.replay", "is a pipe, not a file"},
        {"to-pipe.replay", "is a pipe, not a file"},
        {"folder.replay", "is a folder, not a file"},
        {"dangling.replay", "is a symbolic link to a missing file"},
    };
    for (const auto& c : cases) {
        RecordingFiles files;
        std::string error;
        EXPECT_EQ(files.AddNamed(dir + "/" + c.name, error), !*c.error) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        files.Append("new", 3);
        files.Finish();
    }
    struct stat st;
    ASSERT_EQ(lstat((dir + "/link.replay").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(Read(dir + "/target.replay"), "new") << "its file is replaced whole";
    EXPECT_EQ(Read(dir + "/new.replay"), "new");
    ASSERT_EQ(stat((dir + "/target.replay").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the player's file keeps its permissions";
    ASSERT_EQ(stat((dir + "/new.replay").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "a new one is readable by all";
    ASSERT_EQ(lstat((dir + "/pipe.replay").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe stays a pipe";
    EXPECT_FALSE(Exists(dir + "/missing.replay"));
    EXPECT_EQ(Names(dir), (std::set<std::string>{"target.replay", "link.replay", "pipe.replay", "folder.replay",
                                                  "dangling.replay", "to-pipe.replay", "new.replay"}))
        << "no temporary left";
}

// A pipe put where the player's file was while the match ran is not replaced at the end:
// the match stays in its temporary, and that is said.
TEST(RecordingFiles, APipeThatCameMeanwhileIsNotReplaced) {
    const std::string dir = TempDir(), path = dir + "/mine.replay";
    RecordingFiles files;
    std::string error;
    ASSERT_TRUE(files.AddNamed(path, error)) << error;
    files.Append("new", 3);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    files.Finish();
    const std::string said = testing::internal::GetCapturedStderr();
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(said.rfind("football: cannot finish the recording " + path + ": it is a pipe, not a file now; the match is in " +
                             path + ".", 0),
              0u)
        << said;
    EXPECT_EQ(Names(dir).size(), 2u) << "the pipe and the temporary that holds the match";
}

} // namespace
