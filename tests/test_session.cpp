// A match's session: the platforms stacked in their one order, and a match that ends by
// returning how it ended, whatever stopped it.
#include <gtest/gtest.h>

#include <vector>

#include "core/match.h"
#include "session/session.h"
#include "replay/format.h"
#include "replay/recording_platform.h"
#include "tests/memory_sink.h"

namespace {

// No key as the match begins, then the keys given held from the first poll on; a tick each
// poll, and a stop after `polls` of them.
class SessionSource : public Platform {
public:
    SessionSource(uint32_t held, int polls) : held(held), polls(polls) {}
    int Ticks() override { return ticks; }
    void SetTicks(int v) override { ticks = v; }
    bool Key(GameKey k) override { return (keys >> k) & 1; }
    void ReleaseKey(GameKey k) override { keys &= ~(1u << k); }
    void ClearKeybuf() override {}
    void ReadKey() override { Idle(true); }
    void Idle(bool) override {
        keys = held;
        ticks++;
        if (++taken == polls) StopMatch(Stop::SCRIPT_ENDED);
    }
    void PlaySample(int, int) override {}
    void Picture(const FramePicture&) override {}
    BITMAP* Screen() override { return nullptr; }
    uint32_t held, keys = 0;
    int polls, ticks = 0, taken = 0;
};

const uint32_t kSessionEsc = 1u << GAME_ESC;

} // namespace

// The kick-off waits for S and ignores Esc; in a menu's match Esc held there leaves it at
// the first poll of the wait. Either way the match returns why it stopped.
TEST(Session, EscInAWaitLeavesOnlyAMatchThatAsksForIt) {
    const struct {
        bool leaves;
        Stop stopped;
        int polls_taken;
    } cases[] = {{false, Stop::SCRIPT_ENDED, 40}, {true, Stop::LEFT, 1}};
    for (const auto& c : cases) {
        SessionSource source(kSessionEsc, 40);
        SessionParts parts;
        parts.source = &source;
        parts.esc_leaves_waits = c.leaves;
        Session session(parts);
        const MatchEnd end = session.Play(MatchOptions(), 5);
        EXPECT_EQ(end.stopped, c.stopped) << c.leaves;
        EXPECT_FALSE(end.full_time);
        EXPECT_EQ(source.taken, c.polls_taken) << c.leaves;
    }
}

// A wait stopped by its source has still taken its ticks: the recording's end record counts
// them, and its reason is the one the session is finished with; a second Finish writes nothing.
TEST(Session, TheRecordingCountsTheTicksOfTheWaitThatStoppedIt) {
    Memory sink;
    RecordingWriter writer(sink.Sink(), RecordingHeader(5, MatchOptions(), 0));
    SessionSource source(0, 30); // nobody presses S: the kick-off waits
    SessionParts parts;
    parts.source = &source;
    parts.recorded = true;
    parts.writer = &writer;
    Session session(parts);
    EXPECT_EQ(session.Play(MatchOptions(), 5).stopped, Stop::SCRIPT_ENDED);
    session.Finish("script");
    const size_t written = sink.bytes.size();
    session.Finish("esc");
    EXPECT_EQ(sink.bytes.size(), written);
    Recording rec;
    ASSERT_EQ(ReadRecording(sink.bytes, rec).problem, ReadProblem::None);
    EXPECT_TRUE(rec.complete);
    EXPECT_EQ(rec.end_reason, "script");
    EXPECT_EQ(rec.ticks, 30);
    EXPECT_EQ(rec.frames, 0);
}
