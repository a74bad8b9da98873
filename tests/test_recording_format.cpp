// The recording's bytes read back as written: the header, the data files, every kind of
// entry with runs of steps folded, and the end record; a chunk of a later version skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "replay/crc32.h"
#include "replay/format.h"
#include "tests/memory_sink.h"

namespace {

Recording Header() {
    Recording h;
    h.game_version = "1.2.3";
    h.seed = 4000000000u;
    h.options.level = LEVEL_EASY;
    h.options.minutes = 90;
    h.options.players = 2;
    h.key_count = 8;
    h.started = 1797000000;
    h.files = {{"players.txt", 123, 0xDEADBEEF}, {"rohdom1.txt", -1, 0}};
    return h;
}

TEST(RecordingFormat, ReadsBackWhatWasWritten) {
    Memory m;
    RecordingWriter w(m.Sink(), Header());
    w.Step(true);
    w.Step(true);
    w.Step(true);
    w.Step(false); // another run
    w.Idle(false, -5, 0x81);
    w.ReadKey(1000000, 0x20);
    w.Goal(17, 300, 15);
    w.Pause(2500);
    w.Hash(100, 0x12345678);
    w.Step(false);
    w.Finish(100, 350, "close", 0xCAFEF00D);

    Recording r;
    const ReadResult res = ReadRecording(m.bytes, r);
    ASSERT_EQ(res.problem, ReadProblem::None) << res.message;
    EXPECT_EQ(r.game_version, "1.2.3");
    EXPECT_EQ(r.seed, 4000000000u);
    EXPECT_EQ(r.options.level, LEVEL_EASY);
    EXPECT_EQ(r.options.minutes, 90);
    EXPECT_EQ(r.options.players, 2);
    EXPECT_EQ(r.started, 1797000000);
    ASSERT_EQ(r.files.size(), 2u);
    EXPECT_EQ(r.files[0].size, 123);
    EXPECT_EQ(r.files[0].crc, 0xDEADBEEFu);
    EXPECT_EQ(r.files[1].size, -1);
    ASSERT_EQ(r.entries.size(), 8u);
    EXPECT_EQ(r.entries[0].kind, Entry::STEP);
    EXPECT_TRUE(r.entries[0].waiting);
    EXPECT_EQ(r.entries[0].n, 3);
    EXPECT_EQ(r.entries[1].kind, Entry::STEP);
    EXPECT_FALSE(r.entries[1].waiting);
    EXPECT_EQ(r.entries[2].ticks, -5);
    EXPECT_EQ(r.entries[2].keys, 0x81u);
    EXPECT_EQ(r.entries[3].kind, Entry::READKEY);
    EXPECT_EQ(r.entries[3].ticks, 1000000);
    EXPECT_EQ(r.entries[4].kind, Entry::GOAL);
    EXPECT_EQ(r.entries[4].frame, 17);
    EXPECT_EQ(r.entries[4].ticks, 300);
    EXPECT_EQ(r.entries[4].n, 15);
    EXPECT_EQ(r.entries[5].n, 2500);
    EXPECT_EQ(r.entries[6].hash, 0x12345678u);
    EXPECT_EQ(r.entries[7].kind, Entry::STEP);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.frames, 100);
    EXPECT_EQ(r.ticks, 350);
    EXPECT_EQ(r.end_reason, "close");
    EXPECT_EQ(r.format_version, kFormatVersion);
    EXPECT_TRUE(r.has_final_hash);
    EXPECT_EQ(r.final_hash, 0xCAFEF00Du);
}

// What a list of recordings shows is read without the polls: the header, the goal marks
// and the end record, every checksum checked all the same.
TEST(RecordingFormat, TheHeaderAndEndAloneForAList) {
    Memory m;
    RecordingWriter w(m.Sink(), Header());
    w.Step(false);
    w.Goal(17, 300, 15);
    w.Hash(100, 0x12345678);
    w.Finish(120, 400, "full time", 7);
    Recording r;
    ASSERT_EQ(ReadRecording(m.bytes, r, ReadWhat::HeaderAndEnd).problem, ReadProblem::None);
    EXPECT_EQ(r.seed, 4000000000u);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].kind, Entry::GOAL);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.frames, 120);
    EXPECT_EQ(r.end_reason, "full time");
    std::string damaged = m.bytes;
    damaged[damaged.size() - 30] ^= 1;
    EXPECT_EQ(ReadRecording(damaged, r, ReadWhat::HeaderAndEnd).problem, ReadProblem::Damaged);
}

// A wait whose keys change at every poll is written in chunks that every reader takes.
TEST(RecordingFormat, ALongWaitIsSplitIntoChunksWithinTheLimit) {
    Memory m;
    RecordingWriter w(m.Sink(), Header());
    for (int i = 0; i < 100000; i++) w.Idle(true, i, i & 1);
    w.Finish(0, 100000, "esc", 0);
    size_t pos = 12, largest = 0, keys = 0;
    while (pos + 12 <= m.bytes.size()) {
        const size_t len = static_cast<unsigned char>(m.bytes[pos + 4]) | static_cast<unsigned char>(m.bytes[pos + 5]) << 8 |
                           static_cast<unsigned char>(m.bytes[pos + 6]) << 16;
        if (m.bytes.compare(pos, 4, "KEYS") == 0) keys++, largest = std::max(largest, len);
        pos += 12 + len;
    }
    EXPECT_GT(keys, 1u);
    EXPECT_LE(largest, kChunkSplit + 16);
    Recording r;
    ASSERT_EQ(ReadRecording(m.bytes, r).problem, ReadProblem::None);
    EXPECT_EQ(r.entries.size(), 100000u);
}

// The bytes reach the sink as chunks close: the header at once, the polls only when a state
// hash closes them (what a game killed meanwhile leaves playable), the end record at Finish.
TEST(RecordingFormat, ChunksReachTheSinkWhenAHashClosesThem) {
    Memory m;
    RecordingWriter w(m.Sink(), Header());
    const size_t header = m.bytes.size();
    Recording r;
    ASSERT_EQ(ReadRecording(m.bytes, r).problem, ReadProblem::EndsEarly);
    EXPECT_EQ(r.seed, 4000000000u);
    w.Step(false);
    w.Idle(false, 3, 1);
    w.Goal(1, 3, 1);
    EXPECT_EQ(m.bytes.size(), header);
    w.Hash(100, 7);
    const size_t closed = m.bytes.size();
    ASSERT_EQ(ReadRecording(m.bytes, r).problem, ReadProblem::EndsEarly);
    EXPECT_EQ(r.entries.size(), 4u);
    w.Step(false);
    w.Pause(10);
    EXPECT_EQ(m.bytes.size(), closed);
    w.Finish(101, 4, "esc", 8);
    ASSERT_EQ(ReadRecording(m.bytes, r).problem, ReadProblem::None);
    EXPECT_EQ(r.entries.size(), 6u);
    EXPECT_TRUE(r.complete);
}

TEST(RecordingFormat, CrcOfTheUsualCheckValue) {
    EXPECT_EQ(Crc32(0, "123456789", 9), 0xCBF43926u); // the check value of CRC-32
}

} // namespace
