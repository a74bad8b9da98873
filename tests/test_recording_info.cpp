// A recording's info read from its header and end, without playing it: a whole one tells
// its score and end, one cut short its header alone, a damaged or foreign one only its
// problem; the JSON form stays JSON whatever the file holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "replay/format.h"
#include "replay/json_text.h"
#include "replay/recording_info.h"
#include "tests/memory_sink.h"

namespace {

// A short whole recording: a timed two-player match on the easy level, 3 - 1, two goal marks.
std::string WholeRecording(bool with_score = true, const char* reason = "full time") {
    // The values set here come back in the JSON expected below, so a change to one needs the same
    // change there.
    Recording h;
    h.game_version = "9.8.7";
    h.seed = 42;
    h.options.level = LEVEL_EASY;
    h.options.minutes = 5;
    h.options.players = 2;
    h.key_count = 15;
    h.started = 1797000000;
    h.files = {{"players.txt", 10, 1}};
    Memory m;
    RecordingWriter w(m.Sink(), h);
    w.Step(false);
    w.Goal(50, 60, 40);
    w.Goal(80, 120, 70);
    // The hash closes the chunk that holds the step and the goal marks, which gives the damage
    // test a KEYS chunk to spoil.
    w.Hash(100, 7);
    // The score is a separate, optional record, written before the end record.
    if (with_score) w.Score(3, 1);
    w.Finish(8571, 9000, reason, 0);
    return m.bytes;
}

// Owns a file on disk for the length of a scope. A copy would share the path, and the first of the
// two destroyed would remove the file under the other.
struct TempFile {
    std::string path;
    explicit TempFile(const std::string& bytes) {
        // mkstemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/recording-info-XXXXXX";
        const int fd = mkstemp(name);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is noted and the code runs on.
        EXPECT_GE(fd, 0);
        path = name;
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
    ~TempFile() { unlink(path.c_str()); }
};

TEST(RecordingInfo, AWholeRecordingTellsItsHeaderScoreAndEnd) {
    // The start time is printed in local time. With UTC fixed, 1797000000 gives 2026-12-11
    // 14:40:00 on every machine; tzset makes the C library take up the new zone.
    setenv("TZ", "UTC", 1);
    tzset();
    TempFile f(WholeRecording());
    const RecordingInfo info = ReadRecordingInfo(f.path);
    EXPECT_EQ(info.problem, "");
    // The checks after this one read header fields, so the test stops here if there are none.
    ASSERT_TRUE(info.has_header);
    EXPECT_TRUE(info.rec.entries.empty()); // dropped: the list keeps many of these
    // This counts the goal marks, not the score: two marks stand beside a score of 3 - 1.
    EXPECT_EQ(info.goals, 2);
    // The text is compared as a whole, so the order of the fields counts too. The 315 seconds
    // match 9000 ticks of 35 ms.
    EXPECT_EQ(RecordingInfoJson(info),
              "{\"problem\":null,\"format\":2,\"version\":\"9.8.7\",\"seed\":42,"
              "\"options\":{\"level\":\"easy\",\"minutes\":5,\"players\":2},\"started\":1797000000,"
              "\"start_time\":\"2026-12-11 14:40:00\",\"frames\":8571,\"ticks\":9000,\"seconds\":315,"
              "\"score\":{\"home\":3,\"away\":1},\"goals\":2,\"end\":\"full time\"}");
}

TEST(RecordingInfo, ARecordingWithoutAScoreSaysSo) {
    TempFile f(WholeRecording(false, "esc"));
    const RecordingInfo info = ReadRecordingInfo(f.path);
    EXPECT_EQ(info.problem, "");
    // A missing score must show as null, so that it cannot be taken for 0 - 0.
    EXPECT_FALSE(info.rec.has_score);
    const std::string json = RecordingInfoJson(info);
    EXPECT_NE(json.find("\"score\":null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"end\":\"esc\""), std::string::npos) << json;
}

TEST(RecordingInfo, DamagedAndForeignFilesGiveTheirProblemAndNeverMore) {
    const std::string whole = WholeRecording();
    std::string in_head = whole, after_head = whole;
    // A flipped bit pattern that is not zero always changes the byte, so the stored checksum no
    // longer fits. The payload starts at 20 because 12 bytes open the file and 8 more open the
    // chunk.
    in_head[22] ^= 0x55;                       // the HEAD chunk's payload starts at byte 20
    after_head[whole.find("KEYS") + 8] ^= 0x55; // the first byte of the KEYS chunk's payload
    std::string newer = whole;
    // Byte 8 holds the format version; the problem expected is the version, not damage.
    newer[8] = 9;
    const struct {
        const char* why;
        std::string bytes;
        bool header; // the header is still told
        // Only the start of the message is compared, since some messages go on with details such
        // as the byte where the file ends.
        const char* problem_starts;
    } cases[] = {
        {"an empty file", "", false, "not a football recording"},
        {"another file's bytes", "GIF89a and some more bytes of a picture", false, "not a football recording"},
        {"a newer format", newer, false, "a recording of format version 9"},
        {"a byte changed in the header", in_head, false, "damaged: the checksum"},
        {"a byte changed after the header", after_head, true, "damaged: the checksum"},
        {"cut inside the header", whole.substr(0, 30), false, "cut short before the match begins"},
        {"cut before its end", whole.substr(0, whole.size() - 10), true, "cut short at byte"},
    };
    for (const auto& c : cases) {
        TempFile f(c.bytes);
        const RecordingInfo info = ReadRecordingInfo(f.path);
        EXPECT_EQ(info.has_header, c.header) << c.why;
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // problem begins with the expected text.
        EXPECT_EQ(info.problem.rfind(c.problem_starts, 0), 0u) << c.why << ": " << info.problem;
        const std::string json = RecordingInfoJson(info);
        // The closing quote is left out because the message may go on.
        EXPECT_EQ(json.find("{\"problem\":\"" + std::string(c.problem_starts)), 0u) << c.why << ": " << json;
        if (c.header) {
            EXPECT_NE(json.find("\"end\":null"), std::string::npos) << c.why << ": " << json; // its end unread
            EXPECT_NE(json.find("\"seed\":42"), std::string::npos) << c.why << ": " << json;
        } else {
            // Without a readable header the seed is left out altogether, not given as 0 or null.
            EXPECT_EQ(json.find("\"seed\""), std::string::npos) << c.why << ": " << json;
        }
    }
    // The system's own error text is passed on after the prefix.
    const RecordingInfo missing = ReadRecordingInfo("/nonexistent/none.replay");
    EXPECT_FALSE(missing.has_header);
    EXPECT_EQ(missing.problem, "cannot be read: No such file or directory");
}

TEST(RecordingInfo, JsonStringsEscapeWhatJsonCannotHoldAsItStands) {
    const struct {
        std::string text, json;
    } cases[] = {
        {"full time", "\"full time\""},
        {"a \"quote\" and a \\", "\"a \\\"quote\\\" and a \\\\\""},
        {std::string("nul\0tab\t", 8), "\"nul\\u0000tab\\u0009\""},
        {"\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},        // whole UTF-8 passes
        {"\xff\xc3", "\"\\u00ff\\u00c3\""},                     // stray bytes are escaped
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

} // namespace
