// The figures' observer, frame by frame on states made by hand: what the frame between two
// observations did to the ball (kicked, shot, won, picked up) is read from the holder, the
// cooldown, the sidelined player and the shooting team it left, even when one frame did
// two things (the computer's challenge won and its pass at once; a pick-up kicked on).
#include "tests/fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/players.h"
#include "figures/figures_platform.h"

namespace {

// One observation: the state a restart or a frame left, and the ball's holder then.
enum What { RESTART, FRAME, OUT };
struct Seen {
    What what;
    int holder, cooldown, blocked, last_team, shooting_team;
    int restart = KICKOFF_HOME; // for OUT: the restart the frame set
};

using Frames = std::vector<Seen>;

// A free ball's frames while its cooldown runs down from `from` to 0.
Frames Flight(int from, int last_team, int shooting_team) {
    Frames f;
    for (int c = from - 1; c >= 0; c--) f.push_back({FRAME, -1, c, -1, last_team, shooting_team});
    return f;
}

Frames Cat(std::initializer_list<Frames> parts) {
    Frames all;
    for (const Frames& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

MatchFigures Observe(const Frames& seen) {
    ResetWorld();
    FiguresPlatform figures(Fake());
    for (const Seen& o : seen) {
        Match& s = FreshState();
        s.cooldown = o.cooldown;
        s.blocked = o.blocked;
        s.last_team = o.last_team;
        s.shooting_team = o.shooting_team;
        s.restart = o.restart;
        mic.SetPlayer(o.holder);
        if (o.what == RESTART)
            figures.RestartDone(s);
        else
            figures.FrameDone(s, o.what == OUT);
    }
    return figures.Figures();
}

TEST(Figures, EachFrameIsReadFromWhatItLeft) {
    const struct {
        const char* why;
        Frames seen;
        TeamFigures home, away; // {goals, shots, passes, passes_completed, tackles_won, corners, throw_ins}
    } cases[] = {
        {"a home pass that reaches a team-mate",
         Cat({{{RESTART, 9, 0, -1, 0, -1}, {FRAME, -1, 7, -1, 0, -1}}, Flight(7, 0, -1), {{FRAME, 5, 0, -1, 0, -1}}}),
         {0, 0, 1, 1}, {}},
        {"a pass picked up by its own passer reached nobody",
         Cat({{{RESTART, 9, 0, -1, 0, -1}, {FRAME, -1, 7, -1, 0, -1}}, Flight(7, 0, -1), {{FRAME, 9, 0, -1, 0, -1}}}),
         {0, 0, 1, 0}, {}},
        {"a pass intercepted",
         Cat({{{RESTART, 9, 0, -1, 0, -1}, {FRAME, -1, 7, -1, 0, -1}}, Flight(7, 0, -1), {{FRAME, 15, 0, -1, 1, -1}}}),
         {0, 0, 1, 0}, {}},
        {"a pass that goes out for a throw-in, thrown by the computer in the restart",
         {{RESTART, 9, 0, -1, 0, -1}, {FRAME, -1, 7, -1, 0, -1}, {OUT, -1, 7, -1, 0, -1, THROWIN_AWAY},
          {RESTART, -1, 8, -1, 1, -1}, {FRAME, -1, 7, -1, 1, -1}},
         {0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 1}},
        {"a shot", {{RESTART, 9, 0, -1, 0, -1}, {FRAME, -1, 2, -1, 0, 0}, {FRAME, -1, 1, -1, 0, 0}}, {0, 1}, {}},
        {"the computer picks its own pass up and passes on in one frame",
         Cat({{{RESTART, 15, 0, -1, 1, -1}, {FRAME, -1, 7, -1, 1, -1}}, Flight(7, 1, -1), {{FRAME, -1, 7, -1, 1, -1}}}),
         {}, {0, 0, 2, 1}},
        {"the computer picks a shot up and shoots again in one frame",
         Cat({{{RESTART, 15, 0, -1, 1, -1}, {FRAME, -1, 2, -1, 1, 1}}, Flight(2, 1, 1), {{FRAME, -1, 2, -1, 1, 1}}}),
         {}, {0, 2}},
        {"a goal kick, the other team still the last to hold the ball",
         Cat({{{RESTART, 0, 0, -1, 1, -1}, {FRAME, -1, 7, -1, 1, -1}}, Flight(7, 1, -1), {{FRAME, 6, 0, -1, 0, -1}}}),
         {0, 0, 1, 1}, {}},
        {"the computer's corner kicked in the restart is no pass",
         Cat({{{RESTART, -1, 8, -1, 0, -1}}, Flight(8, 0, -1), {{FRAME, 16, 0, -1, 1, -1}}}), {}, {}},
        {"a won tackle: the holder sits out, the ball changes team",
         {{RESTART, 15, 0, -1, 1, -1}, {FRAME, 9, 19, 15, 0, -1}, {FRAME, 9, 18, 15, 0, -1}},
         {0, 0, 0, 0, 1}, {}},
        {"a challenge won and the ball passed on in the same frame",
         Cat({{{RESTART, 9, 0, -1, 0, -1}, {FRAME, -1, 7, 9, 1, -1}}, Flight(7, 1, -1), {{FRAME, 17, 0, -1, 1, -1}}}),
         {}, {0, 0, 1, 1, 1}},
        {"a lost tackle: the tackler sits out, the holder keeps the ball",
         {{RESTART, 15, 0, -1, 1, -1}, {FRAME, 15, 19, 9, 1, -1}, {FRAME, 15, 18, 9, 1, -1}}, {}, {}},
        {"a corner for each team, and a throw-in",
         {{RESTART, 9, 0, -1, 0, -1}, {OUT, 9, 0, -1, 0, -1, CORNER_AWAY}, {RESTART, -1, 0, -1, 0, -1},
          {OUT, -1, 0, -1, 1, -1, CORNER_HOME}, {RESTART, -1, 0, -1, 0, -1}, {OUT, -1, 0, -1, 1, -1, THROWIN_HOME},
          {RESTART, -1, 0, -1, 0, -1}, {OUT, -1, 0, -1, 1, -1, GOALKICK_HOME}},
         {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const MatchFigures f = Observe(c.seen);
        for (int t = 0; t < 2; t++) {
            const TeamFigures& want = t == 0 ? c.home : c.away;
            const TeamFigures& got = f.team[t];
            EXPECT_EQ(got.shots, want.shots) << c.why << " (team " << t << ")";
            EXPECT_EQ(got.passes, want.passes) << c.why << " (team " << t << ")";
            EXPECT_EQ(got.passes_completed, want.passes_completed) << c.why << " (team " << t << ")";
            EXPECT_EQ(got.tackles_won, want.tackles_won) << c.why << " (team " << t << ")";
            EXPECT_EQ(got.corners, want.corners) << c.why << " (team " << t << ")";
            EXPECT_EQ(got.throw_ins, want.throw_ins) << c.why << " (team " << t << ")";
        }
    }
}

TEST(Figures, GoalsCarryTheirSideAndMinuteOfPlay) {
    ResetWorld();
    FiguresPlatform figures(Fake());
    Match& s = FreshState();
    figures.RestartDone(s);
    // Frame n begins (n - 1) x 35 ms into play: the 1715th at 59.99 s, the 1716th at 60.025 s.
    for (int n = 1; n <= 1714; n++) figures.FrameDone(s, false);
    s.goals_away = 1;
    s.restart = KICKOFF_HOME;
    figures.FrameDone(s, true); // frame 1715
    s.goals_home = 1;
    figures.FrameDone(s, true); // frame 1716
    const MatchFigures& f = figures.Figures();
    ASSERT_EQ(f.goals.size(), 2u);
    EXPECT_EQ(f.goals[0].team, 1);
    EXPECT_EQ(f.goals[0].minute, 1);
    EXPECT_EQ(f.goals[0].frame, 1715);
    EXPECT_EQ(f.goals[1].team, 0);
    EXPECT_EQ(f.goals[1].minute, 2);
    EXPECT_EQ(f.team[0].goals, 1);
    EXPECT_EQ(f.team[1].goals, 1);
    EXPECT_EQ(f.team[0].corners + f.team[1].corners, 0); // a goal is no corner, whatever the restart
}

TEST(Figures, PossessionSharesAddUpToAHundred) {
    const struct {
        long home, away;
        int home_share, away_share;
    } cases[] = {
        {0, 0, 0, 0},    // no frame played
        {1, 0, 100, 0},
        {1, 1, 50, 50},
        {1, 2, 33, 67},
        {1, 199, 1, 99}, // 0.5% rounds up
        {2, 1, 67, 33},
    };
    for (const auto& c : cases) {
        MatchFigures f;
        f.team[0].frames_on_ball = c.home;
        f.team[1].frames_on_ball = c.away;
        EXPECT_EQ(f.Possession(0), c.home_share) << c.home << " to " << c.away;
        EXPECT_EQ(f.Possession(1), c.away_share) << c.home << " to " << c.away;
    }
}

TEST(Figures, TheObserverDrawsNoNumberAndTouchesNothing) {
    ResetWorld();
    FiguresPlatform figures(Fake());
    Match& s = FreshState();
    mic.SetPlayer(4);
    Seed(11);
    figures.RestartDone(s);
    figures.FrameDone(s, false);
    figures.FrameDone(s, true);
    const long next = NextDraw();
    EXPECT_EQ(next, Draws(11, 1)[0]); // the match's sequence goes on where it was
    EXPECT_EQ(mic.GetPlayer(), 4);
    EXPECT_TRUE(Told().sounds.empty());
    EXPECT_TRUE(Told().released.empty());
    EXPECT_EQ(Told().keybuf_clears + Told().readkeys + Fake().idles, 0);
}

} // namespace
