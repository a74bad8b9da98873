// The match loop: Esc, the waits, one frame per tick without catching up, the frame
// that finds the ball out and is not drawn, and the count-down of cooldown and blocked.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "core/players.h"
#include "core/sounds.h"
#include "match/play.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

// A platform that plays a list of ticks: each idle poll takes the next tick, which sets
// the keys it lists and adds `per_tick` to the counter. Past the end, Esc alone is held.
// It records every restart and frame the match reports, with the ticks taken by then.
class Ticks : public FakePlatform {
public:
    struct Event {
        bool restart;
        bool out;
        MatchState state;
        int taken;
        int shown;
        int holder;
    };
    std::vector<std::set<int>> script;
    int per_tick = 1;
    std::vector<Event> events;

    void Idle(bool) override {
        idles++;
        ticks += per_tick;
        keys = idles <= static_cast<int>(script.size()) ? script[idles - 1] : std::set<int>{GAME_ESC};
    }
    void RestartDone(const Match& s) override { events.push_back({true, false, s, idles, shown, mic.GetPlayer()}); }
    void FrameDone(const Match& s, bool out) override {
        events.push_back({false, out, s, idles, shown, mic.GetPlayer()});
    }
    std::vector<Event> Frames() const {
        std::vector<Event> f;
        for (const Event& e : events)
            if (!e.restart) f.push_back(e);
        return f;
    }
    std::vector<Event> Restarts() const {
        std::vector<Event> r;
        for (const Event& e : events)
            if (e.restart) r.push_back(e);
        return r;
    }
};

class Matches : public ::testing::Test {
protected:
    Ticks p;

    void SetUp() override {
        if (hraci[0].GetW() != 30 || hraci[11].GetW() != 30) UsePictures(30);
        ResetWorld();
        p = Ticks();
        p.screen_bmp = Fake().screen_bmp;
        tested_platform = &p;
    }
    void TearDown() override { tested_platform = &Fake(); }

    // Home positions clear of the centre spot and of the row y 320 beyond it: the home team
    // in the left third away from the middle row, the away team in the right third.
    static void Homes() {
        hraci[0].SetDefXY(20, 320);
        for (int i = 1; i <= 10; i++) hraci[i].SetDefXY(100 + 20 * i, i % 2 ? 60 + 10 * i : 580 - 10 * i);
        hraci[11].SetDefXY(1260, 100);
        for (int i = 12; i <= 21; i++) hraci[i].SetDefXY(900 + 30 * (i - 12), i % 2 ? 60 + 5 * i : 580 - 5 * i);
    }
};

TEST_F(Matches, EscHeldAtStartReturnsBeforeAnythingIsDrawn) {
    p.keys = {GAME_ESC};
    hraci[3].SetXY(7, 7);
    hraci[3].SetDefXY(100, 100);
    mic.SetReal(55, 66, 1.5, 0);
    mic.SetPlayer(4);
    EXPECT_FALSE(PlayWorld().full_time);
    EXPECT_EQ(p.shown, 0);
    EXPECT_EQ(p.idles, 0);
    EXPECT_TRUE(p.events.empty());
    EXPECT_EQ(p.keybuf_clears, 0);
    EXPECT_TRUE(p.sounds.empty());
    EXPECT_EQ(hraci[3].GetX(), 7); // nobody was sent home
    EXPECT_EQ(mic.GetPlayer(), 4);
    EXPECT_EQ(mic.VX(), 1.5);
}

TEST_F(Matches, EscPressedAndReleasedDuringTheWaitForSIsIgnored) {
    Homes();
    p.script = {{GAME_ESC}, {}, {GAME_ESC, GAME_D}, {}, {GAME_S}, {}, {}};
    Seed(1);
    EXPECT_FALSE(PlayWorld().full_time);
    ASSERT_EQ(p.Restarts().size(), 1u);
    EXPECT_EQ(p.Restarts()[0].taken, 5); // the wait lasted until S
    EXPECT_EQ(p.Frames().size(), 3u);    // frames at ticks 5, 6 and 7; Esc at the 8th
}

TEST_F(Matches, EscStillDownWhenTheWaitEndsEndsTheMatchBeforeTheFirstFrame) {
    Homes();
    p.script = {{}, {GAME_S, GAME_ESC}, {}, {}};
    Seed(1);
    EXPECT_FALSE(PlayWorld().full_time);
    EXPECT_EQ(p.Restarts().size(), 1u);
    EXPECT_TRUE(p.Frames().empty());
    EXPECT_EQ(p.shown, 1); // only the kick-off's picture
    EXPECT_EQ(p.idles, 2);
}

TEST_F(Matches, OneFramePerTickAndNoCatchingUp) {
    struct Case {
        const char* why;
        int per_tick;
    };
    const Case cases[] = {{"one count per tick", 1}, {"the counter runs ahead by 5 a poll", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        Homes();
        p.per_tick = c.per_tick;
        p.script = {{GAME_S}, {}, {}, {}, {}, {}};
        Seed(1);
        EXPECT_FALSE(PlayWorld().full_time);
        const std::vector<Ticks::Event> f = p.Frames();
        ASSERT_EQ(f.size(), 6u);
        // The first frame runs on the tick that ended the wait, without a poll of its own;
        // every later frame takes exactly one.
        for (size_t k = 0; k < f.size(); k++) {
            EXPECT_EQ(f[k].taken, static_cast<int>(k) + 1) << "frame " << k + 1;
            EXPECT_FALSE(f[k].out);
            EXPECT_EQ(f[k].shown, static_cast<int>(k) + 2) << "each frame drawn once, after the set-up";
        }
    }
}

TEST_F(Matches, HomeGoalFrameIsNotDrawnAndTheAwayKickOffPausesFiftyTicks) {
    Homes();
    // Tick 1 ends the wait and player 9 takes the ball; tick 2 shoots along the middle.
    p.script = {{GAME_S}, {GAME_D}};
    for (int i = 0; i < 80; i++) p.script.push_back({});
    Seed(1);
    EXPECT_FALSE(PlayWorld().full_time);

    const std::vector<Ticks::Event>& e = p.events;
    size_t out = 0;
    int outs = 0;
    for (size_t k = 0; k < e.size(); k++)
        if (e[k].out) out = k, outs++;
    ASSERT_EQ(outs, 1);
    ASSERT_GT(out, 0u);
    EXPECT_EQ(e[out].state.goals_home, 1);
    EXPECT_EQ(e[out].state.goals_away, 0);
    EXPECT_EQ(e[out].state.restart, KICKOFF_AWAY);
    EXPECT_EQ(e[out].shown, e[out - 1].shown) << "the frame that found the ball out was not drawn";
    EXPECT_EQ(p.sounds, (std::vector<std::pair<int, int>>{{0, 1000}}));

    ASSERT_LT(out + 1, e.size());
    const Ticks::Event& kickoff = e[out + 1];
    ASSERT_TRUE(kickoff.restart);
    EXPECT_EQ(kickoff.state.restart, KICKOFF_AWAY);
    EXPECT_EQ(kickoff.shown, e[out].shown + 1);        // the set-up's one picture
    EXPECT_EQ(kickoff.taken, e[out].taken + 50);       // the pause
    EXPECT_EQ(kickoff.state.shooting_team, -1);        // reset by the restart cycle
    ASSERT_LT(out + 2, e.size());
    EXPECT_EQ(e[out + 2].taken, kickoff.taken) << "the first frame after a restart takes no tick";
}

TEST_F(Matches, CooldownCountsDownAndBlockedClearsOnlyAfterItReachedZero) {
    Homes();
    // Away player 12 stands by the centre spot, touching the ball that player 9 takes in the
    // first frame, and challenges him there; A is held, and the draw lets 9 keep the ball:
    // 12, the away player nearest the ball, is blocked and cooldown is 20.
    hraci[12].SetDefXY(605, 285);
    // The draws up to that challenge: the flicker of the set-up's picture, 12's chase step
    // (due south of his line to the ball), then the challenge's even chance.
    const unsigned seed = SeedWhere(3, [](const std::vector<long>& d) { return d[2] % 2 == 1; });
    p.script = {{GAME_S, GAME_A}};
    for (int i = 0; i < 25; i++) p.script.push_back({});
    Seed(seed);
    EXPECT_FALSE(PlayWorld().full_time);

    const std::vector<Ticks::Event> f = p.Frames();
    ASSERT_GE(f.size(), 21u);
    ASSERT_EQ(f[0].holder, 9);
    ASSERT_EQ(f[0].state.blocked, 12);
    for (int k = 1; k <= 20; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(f[k - 1].state.cooldown, 20 - k);
        EXPECT_EQ(f[k - 1].state.blocked, 12);
        EXPECT_EQ(f[k - 1].holder, 9);
    }
    // The 21st frame ends with cooldown already 0.
    EXPECT_EQ(f[20].state.cooldown, 0);
    EXPECT_EQ(f[20].state.blocked, -1);
}

} // namespace

TEST_F(Matches, TimedMatchEndsWithTheWhistleAtTheFirstFrameAfterItsTime) {
    Homes();
    // S held throughout takes every home restart at once; the computer's pauses take ticks
    // that are no frames of play.
    p.script.assign(6000, {GAME_S});
    Seed(3);
    MatchOptions one_minute;
    one_minute.minutes = 1;
    const MatchEnd end = PlayWorld(one_minute);
    EXPECT_TRUE(end.full_time);
    const std::vector<Ticks::Event> f = p.Frames();
    EXPECT_EQ(f.size(), 60000u / 35) << "frames of play: 1714 of 35 ms";
    ASSERT_FALSE(p.events.empty());
    const MatchState& last = p.events.back().state;
    EXPECT_EQ(end.goals_home, last.goals_home);
    EXPECT_EQ(end.goals_away, last.goals_away);
    EXPECT_GE(p.Restarts().size(), 2u) << "a minute with a restart in it, besides the kick-off";
    EXPECT_GT(f.back().taken, static_cast<int>(f.size())) << "the computer's pauses took ticks too";
    ASSERT_FALSE(p.sounds.empty());
    EXPECT_EQ(p.sounds.back(), std::make_pair(static_cast<int>(SND_FULL_TIME), 1000));
    const int shown = p.shown;
    EXPECT_EQ(shown, f.back().shown) << "nothing drawn after the last frame";
}

TEST_F(Matches, EscEndsATimedMatchEarly) {
    Homes();
    p.script = {{GAME_S}, {}, {}};
    Seed(1);
    MatchOptions timed;
    timed.minutes = 90;
    EXPECT_FALSE(PlayWorld(timed).full_time);
    EXPECT_EQ(p.Frames().size(), 3u);
}
