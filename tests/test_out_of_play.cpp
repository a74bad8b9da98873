// The out-of-play test: the lines are in play, a ball between the posts is a goal, one
// over a goal line outside them a goal kick or a corner, one over a touchline a throw-in;
// what it writes to the match state and which sound it starts.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/players.h"
#include "core/state.h"
#include "match/out_of_play.h"
#include "tests/fixture.h"

namespace {

const int kUnchanged = -12345; // sentinel for out_pos / out_line / restart that must stay
const int kCornerSound = -1;   // the row expects object 4 or 5 by the seeded draw, at 256

using Sounds = std::vector<std::pair<int, int>>;

Match& Sentinels(int last_team, int goals_home, int goals_away) {
    Match& s = FreshState();
    s.restart = kUnchanged;
    s.goals_home = goals_home;
    s.goals_away = goals_away;
    s.controlled = 9;
    s.blocked = 14;
    s.last_team = last_team;
    s.cooldown = 5;
    s.shooting_team = 1;
    s.out_pos = kUnchanged;
    s.out_line = kUnchanged;
    return s;
}

TEST(OutOfPlayTest, EveryRowOfTheTable) {
    struct Case {
        const char* reason;
        double x, y; // the ball's real position
        int last_team;
        int goals_home, goals_away; // before
        bool out;
        int restart;                // kUnchanged when in play
        int after_home, after_away; // the scores after
        int out_pos, out_line;      // kUnchanged where not written
        int sound;                  // object; kCornerSound: 4 or 5 by the draw; -2: none
        int volume;
    };
    const int none = -2;
    const Case cases[] = {
        // In play: the lines themselves, and reals that cut to them.
        {"centre spot", 640, 320, 0, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"on the left goal line, in the mouth", 0, 320, 1, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"on the right goal line, in the mouth", 1280, 320, 0, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"on the top touchline", 640, 0, 0, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"on the bottom touchline", 640, 640, 1, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"top-left corner flag", 0, 0, 0, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"bottom-right corner flag", 1280, 640, 1, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"real x -0.5 cuts to 0: in play", -0.5, 320, 1, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"real x 1280.9 cuts to 1280: in play", 1280.9, 320, 0, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"real y -0.9 cuts to 0: in play", 640, -0.9, 0, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"real y 640.5 cuts to 640: in play", 640, 640.5, 0, 0, 0, false, kUnchanged, 0, 0, kUnchanged, kUnchanged, none, 0},

        // Test 1: into the right goal.
        {"right goal, first goal of the match: object 0 at 1000", 1281, 320, 0, 0, 0, true, KICKOFF_AWAY, 1, 0, kUnchanged, kUnchanged, 0, 1000},
        {"right goal at the post y 241", 1281, 241, 1, 2, 3, true, KICKOFF_AWAY, 3, 3, kUnchanged, kUnchanged, 1, 1000},
        {"right goal at the post y 399", 1290, 399, 0, 1, 0, true, KICKOFF_AWAY, 2, 0, kUnchanged, kUnchanged, 1, 1000},
        {"home goal after an away goal is a later goal: object 1 at 1000", 1281, 300, 0, 0, 1, true, KICKOFF_AWAY, 1, 1, kUnchanged, kUnchanged, 1, 1000},
        // Tests 2 and 3: right goal line outside the posts.
        {"right line y 240, home last: away goal kick, silent", 1281, 240, 0, 0, 0, true, GOALKICK_AWAY, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"right line y 400, home last: away goal kick", 1281, 400, 0, 0, 0, true, GOALKICK_AWAY, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"right line y 240, away last: home corner at 240", 1281, 240, 1, 0, 0, true, CORNER_HOME, 0, 0, 240, kUnchanged, kCornerSound, 256},
        {"right line y 400, away last: home corner at 400", 1281, 400, 1, 0, 0, true, CORNER_HOME, 0, 0, 400, kUnchanged, kCornerSound, 256},
        // Test 4: into the left goal.
        {"left goal, first goal of the match: object 0 at 1000", -1, 320, 1, 0, 0, true, KICKOFF_HOME, 0, 1, kUnchanged, kUnchanged, 0, 1000},
        {"left goal at y 241", -1, 241, 0, 0, 1, true, KICKOFF_HOME, 0, 2, kUnchanged, kUnchanged, 1, 256},
        {"left goal at y 399, later goal: object 1 at 256", -5, 399, 1, 1, 0, true, KICKOFF_HOME, 1, 1, kUnchanged, kUnchanged, 1, 256},
        // Tests 5 and 6: left goal line outside the posts.
        {"left line y 240, away last: home goal kick, silent", -1, 240, 1, 0, 0, true, GOALKICK_HOME, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"left line y 400, away last: home goal kick", -1, 400, 1, 0, 0, true, GOALKICK_HOME, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"left line y 240, home last: away corner at 240", -1, 240, 0, 0, 0, true, CORNER_AWAY, 0, 0, 240, kUnchanged, kCornerSound, 256},
        {"left line y 400, home last: away corner at 400", -1, 400, 0, 0, 0, true, CORNER_AWAY, 0, 0, 400, kUnchanged, kCornerSound, 256},
        // Tests 7 to 10: touchlines, out_pos the ball's integer x.
        {"top, home last: away throw-in", 500.7, -1, 0, 0, 0, true, THROWIN_AWAY, 0, 0, 500, 0, 3, 256},
        {"top, away last: home throw-in", 0, -1, 1, 0, 0, true, THROWIN_HOME, 0, 0, 0, 0, 3, 256},
        {"real y -1.5 is out at the top", 1280, -1.5, 1, 0, 0, true, THROWIN_HOME, 0, 0, 1280, 0, 3, 256},
        {"bottom, home last: away throw-in", 333, 641, 0, 0, 0, true, THROWIN_AWAY, 0, 0, 333, 640, 3, 256},
        {"bottom, away last: home throw-in", 900.2, 650, 1, 0, 0, true, THROWIN_HOME, 0, 0, 900, 640, 3, 256},
        // Past a corner flag the goal line decides.
        {"past the top-right flag, away last: home corner at -5", 1300, -5, 1, 0, 0, true, CORNER_HOME, 0, 0, -5, kUnchanged, kCornerSound, 256},
        {"past the top-right flag, home last: away goal kick", 1300, -5, 0, 0, 0, true, GOALKICK_AWAY, 0, 0, kUnchanged, kUnchanged, none, 0},
        {"past the bottom-left flag, home last: away corner at 700", -20, 700, 0, 0, 0, true, CORNER_AWAY, 0, 0, 700, kUnchanged, kCornerSound, 256},
    };
    const unsigned seed = 4321;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The corner's one draw, read from the generator in the order the rule makes it.
        Seed(seed);
        const long r = NextDraw();
        const long second = NextDraw();
        const bool corner = c.sound == kCornerSound;

        ResetWorld();
        mic.SetReal(c.x, c.y, 0, 0);
        Match& s = Sentinels(c.last_team, c.goals_home, c.goals_away);
        Seed(seed);
        EXPECT_EQ(OutOfPlay(s), c.out);
        EXPECT_EQ(s.restart, c.restart);
        EXPECT_EQ(s.goals_home, c.after_home);
        EXPECT_EQ(s.goals_away, c.after_away);
        EXPECT_EQ(s.out_pos, c.out_pos);
        EXPECT_EQ(s.out_line, c.out_line);
        // Never touched here.
        EXPECT_EQ(s.controlled, 9);
        EXPECT_EQ(s.blocked, 14);
        EXPECT_EQ(s.last_team, c.last_team);
        EXPECT_EQ(s.cooldown, 5);
        EXPECT_EQ(s.shooting_team, 1);

        Sounds expected;
        if (corner)
            expected.emplace_back(r % 2 == 0 ? 4 : 5, 256);
        else if (c.sound != none)
            expected.emplace_back(c.sound, c.volume);
        EXPECT_EQ(Told().sounds, expected);
        EXPECT_EQ(NextDraw(), corner ? second : r) << "only a corner draws, and draws once";
        EXPECT_DOUBLE_EQ(mic.RealX(), c.x) << "the test does not move the ball";
        EXPECT_DOUBLE_EQ(mic.RealY(), c.y);
    }
}

// The corner's sound follows r % 2: 0 gives object 4, 1 gives object 5, on either goal line.
TEST(OutOfPlayTest, CornerSoundFollowsTheDraw) {
    struct Case {
        const char* reason;
        double x, y;
        int last_team;
    };
    const Case cases[] = {
        {"home corner", 1281, 100, 1},
        {"away corner", -1, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        bool seen[2] = {false, false};
        for (unsigned seed = 1; seed <= 12; seed++) {
            SCOPED_TRACE(seed);
            Seed(seed);
            const int parity = static_cast<int>(NextDraw() % 2);
            seen[parity] = true;
            ResetWorld();
            mic.SetReal(c.x, c.y, 0, 0);
            Match& s = Sentinels(c.last_team, 0, 0);
            Seed(seed);
            ASSERT_TRUE(OutOfPlay(s));
            EXPECT_EQ(Told().sounds, (Sounds{{parity == 0 ? 4 : 5, 256}}));
        }
        EXPECT_TRUE(seen[0] && seen[1]) << "the seeds must give both choices";
    }
}

// Goals add up over a match: only the one that makes the total 1 is the first.
TEST(OutOfPlayTest, OnlyTheFirstGoalOfTheMatchGetsTheFirstCheer) {
    Match& s = Sentinels(0, 0, 0);
    struct Step {
        const char* reason;
        double x;
        int home, away;
        std::pair<int, int> sound;
    };
    const Step steps[] = {
        {"away scores first: object 0 at 1000", -1, 0, 1, {0, 1000}},
        {"away again: object 1 at 256", -1, 0, 2, {1, 256}},
        {"home: object 1 at 1000", 1281, 1, 2, {1, 1000}},
        {"home again", 1281, 2, 2, {1, 1000}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.reason);
        ResetWorld();
        mic.SetReal(st.x, 320, 0, 0);
        ASSERT_TRUE(OutOfPlay(s));
        EXPECT_EQ(s.goals_home, st.home);
        EXPECT_EQ(s.goals_away, st.away);
        EXPECT_EQ(s.restart, st.x < 0 ? KICKOFF_HOME : KICKOFF_AWAY);
        EXPECT_EQ(Told().sounds, (Sounds{st.sound}));
    }
}

} // namespace
