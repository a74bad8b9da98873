// A watched recording that jumps back (Left, Home) to a snapshot of the match value and
// its reading position plays on to the same frames, pictures and end as played straight
// through. (A copy of the match stepping on as the first time: test_match_value.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "match/play.h"
#include "replay/format.h"
#include "replay/recording_platform.h"
#include "replay/rewind.h"
#include "session/run_replay.h"
#include "replay/state_hash.h"
#include "tests/fixture.h"
#include "tests/memory_sink.h"

namespace {

// The keys of tick t: S now and then for the restarts, runs and shots between.
uint32_t ScriptKeys(long t) {
    uint32_t keys = 0;
    if (t % 40 < 2) keys |= 1u << GAME_S;
    keys |= 1u << (t / 60 % 2 ? GAME_RIGHT : GAME_UP);
    if (t % 90 == 50) keys |= 1u << GAME_D;
    if (t / 200 % 2) keys |= 1u << GAME_DOWN;
    return keys;
}

// One step as bytes: what it did, the picture it took and the state's hash.
std::string StepBytes(const Match& m) {
    std::string b;
    for (int i = 0; i < m.happened_count; i++) {
        const Happened& h = m.happened[i];
        const int fields[3] = {static_cast<int>(h.what), h.a, h.b}; // not the padding between
        b.append(reinterpret_cast<const char*>(fields), sizeof fields);
    }
    b.append(reinterpret_cast<const char*>(&m.picture), sizeof m.picture);
    const uint32_t hash = StateHash(m);
    b.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    return b;
}

// A platform that plays the script: each poll takes the next tick and its keys.
class Scripted : public FakePlatform {
public:
    uint32_t held = 0;
    void Idle(bool) override { Next(); }
    void ReadKey() override { Next(); }
    bool Key(GameKey k) override { return (held >> k) & 1u; }
    void ReleaseKey(GameKey k) override { held &= ~(1u << k); }

private:
    void Next() { held = ScriptKeys(++ticks); }
};

// A timed match of two minutes, played to full time by the script.
MatchOptions TwoMinutes() {
    MatchOptions o;
    o.minutes = 2;
    return o;
}

Recording ScriptRecording() {
    Memory m;
    Scripted script;
    script.screen_bmp = Fake().screen_bmp;
    RecordingWriter writer(m.Sink(), RecordingHeader(9, TwoMinutes(), 0));
    RecordingPlatform recording(script, &writer);
    Play(recording, TwoMinutes(), 9);
    recording.Finish("full time");
    Recording rec;
    EXPECT_EQ(ReadRecording(m.bytes, rec).problem, ReadProblem::None);
    return rec;
}

// The output of a replay: every frame's picture and state, as the match ended it.
class Frames : public FakePlatform {
public:
    std::vector<std::string> frames;
    void FrameDone(const Match& s, bool) override { frames.push_back(StepBytes(s)); }
};

// Jumps once, at the first poll that reaches `at`: to 5 s before the picture's tick (Left),
// or to the start (Home); `frames_then` says how many frames the output had seen then.
class JumpOnce : public ReplayPace {
public:
    JumpOnce(long at, bool home, const Frames& out) : at(at), home(home), out(out) {}
    bool Wait(long gained, long taken) override {
        if (frames_then >= 0 || taken < at) return true;
        frames_then = static_cast<long>(out.frames.size());
        jump = home ? 0 : std::max(0L, taken - gained - kJumpBackTicks);
        return true;
    }
    bool JumpsBack() const override { return true; }
    long TakeJump() override {
        const long to = jump;
        jump = -1;
        return to;
    }
    long frames_then = -1;

private:
    const long at;
    const bool home;
    const Frames& out;
    long jump = -1;
};

TEST(Rewind, AJumpBackPlaysOnAsTheFirstTime) {
    const Recording rec = ScriptRecording();
    ASSERT_TRUE(rec.complete);
    Frames straight;
    straight.screen_bmp = Fake().screen_bmp;
    const ReplayOutcome first = RunReplay(rec, straight);
    ASSERT_EQ(first.kind, ReplayOutcome::COMPLETE) << first.message;
    ASSERT_GT(first.ticks, 600);

    struct Case {
        long at;
        bool home;
    } cases[] = {{60, false}, {400, false}, {401, false}, {first.ticks - 100, false}, {first.ticks / 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at tick " << c.at << (c.home ? ", Home" : ", Left"));
        Frames jumped;
        jumped.screen_bmp = Fake().screen_bmp;
        JumpOnce pace(c.at, c.home, jumped);
        const ReplayOutcome o = RunReplay(rec, jumped, nullptr, &pace);
        EXPECT_EQ(o.kind, ReplayOutcome::COMPLETE) << o.message;
        EXPECT_EQ(o.frames, first.frames);
        EXPECT_EQ(o.ticks, first.ticks);
        ASSERT_GE(pace.frames_then, 0);
        // The frames before the jump, then those from the snapshot on, played again.
        const size_t k = static_cast<size_t>(pace.frames_then);
        ASSERT_GT(jumped.frames.size(), straight.frames.size());
        const size_t again = jumped.frames.size() - straight.frames.size();
        ASSERT_LE(again, k);
        const size_t from = k - again;
        if (c.home) {
            EXPECT_EQ(from, 0u);
        }
        std::vector<std::string> expected(straight.frames.begin(), straight.frames.begin() + k);
        expected.insert(expected.end(), straight.frames.begin() + from, straight.frames.end());
        EXPECT_TRUE(jumped.frames == expected);

    }
}

} // namespace
