// The restarts of play: the state each leaves when play resumes, the corner file and
// throw-in receiver each picks by where the ball went out, and the two waits.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/players.h"
#include "match/restarts.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

struct Pair {
    int x, y;
};

// Corner file f places player i at (400 + 30i + f, 50 + 20i + f), and the ball by its corner.
const char* const kCornerFiles[4] = {"rohdom1.txt", "rohdom2.txt", "rohhost1.txt", "rohhost2.txt"};
const Pair kCornerBall[4] = {{1275, 5}, {1275, 635}, {5, 5}, {5, 635}};
Pair CornerSpot(int file, int i) { return {400 + 30 * i + file, 50 + 20 * i + file}; }

Pair Home(int i) {
    return i <= 10 ? Pair{100 + 40 * i, 60 + 50 * i} : Pair{1180 - 40 * (i - 11), 60 + 50 * (i - 11)};
}

class Restarts : public ::testing::Test {
protected:
    Match& s = FreshState();
    std::string old_dir;

    void SetUp() override {
        if (hraci[0].GetW() != 30 || hraci[11].GetW() != 30) UsePictures(30);
        char cwd[PATH_MAX];
        old_dir = getcwd(cwd, sizeof cwd) ? cwd : "/tmp";
        const std::string dir = TempDir();
        for (int f = 0; f < 4; f++) {
            std::string text;
            for (int i = 0; i < 22; i++) {
                const Pair p = CornerSpot(f, i);
                text += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
            }
            text += std::to_string(kCornerBall[f].x) + " " + std::to_string(kCornerBall[f].y) + "\n";
            WriteFile(dir + "/" + kCornerFiles[f], text);
        }
        ASSERT_EQ(chdir(dir.c_str()), 0);
        Fresh();
    }

    void TearDown() override { (void)chdir(old_dir.c_str()); }

    // The world as the restart cycle leaves it just before the restart: a ball that went out
    // while player 3 held it, everyone on his home spot, the ball stopped.
    void Fresh() {
        ResetWorld();
        s = MatchState();
        s.controlled = 3;
        s.blocked = 7;
        for (int i = 0; i < 22; i++) {
            hraci[i].SetDefXY(Home(i).x, Home(i).y);
            hraci[i].SetDef();
        }
        mic.SetReal(1300, 100, 12.5, -3.25);
        mic.SetPlayer(3);
        mic.Clear();
    }

    // Whether player i has the yellow ring in the last picture, drawn with the ball at `ball`
    // (the view follows it and stops at the pitch's edges): the ring's top point, which his
    // own sprite (a figure in the middle of its box) leaves uncovered. Player 2's ring is cyan.
    static bool Ringed(int i, Pair ball, int colour = makecol(255, 255, 0)) {
        const int view_x = std::clamp(ball.x - 320, 0, 720), view_y = std::clamp(ball.y - 240, 0, 240);
        const int px = hraci[i].GetX(), py = hraci[i].GetY();
        const int x = px - view_x + 40, y = py - view_y + 40 - 15;
        if (x < 0 || x >= 640 || y < 0 || y >= 480) return false;
        return getpixel(Fake().screen_bmp, x, y) == colour;
    }
};

// ---------------------------------------------------------------------------------------
// When play resumes

TEST_F(Restarts, StateWhenPlayResumes) {
    enum { AT_REST = -1 };
    struct Case {
        const char* why;
        int kind, out_pos, out_line, last_team_before;
        Pair ball;
        int holder;
        int kicked_to; // the receiver whose spot the ball was kicked toward, or AT_REST
        int cooldown, last_team;
        bool waits_for_s;
        int highlight;
    };
    const Pair h0 = Home(0), h11 = Home(11);
    const Case cases[] = {
        {"home kick-off: at rest on the centre spot under player 9", KICKOFF_HOME, 0, 0, 1, {640, 320}, -1,
         AT_REST, 0, 1, true, 9},
        {"away kick-off: on the centre spot under player 20", KICKOFF_AWAY, 0, 0, 0, {640, 320}, -1, AT_REST, 0,
         0, false, -1},
        {"home goal kick: on goalkeeper 0", GOALKICK_HOME, 0, 0, 1, h0, 0, AT_REST, 0, 1, true, 0},
        {"away goal kick: on goalkeeper 11", GOALKICK_AWAY, 0, 0, 0, h11, 11, AT_REST, 0, 0, false, -1},
        {"home corner: at rest where the file puts it", CORNER_HOME, 100, 0, 1, kCornerBall[0], -1, AT_REST, 0,
         1, true, -1},
        {"away corner: kicked toward player 16", CORNER_AWAY, 100, 0, 0, kCornerBall[2], -1, 16, 8, 0, false,
         -1},
        {"home throw-in: at rest on the touchline under player 5", THROWIN_HOME, 500, 0, 1, {500, 0}, -1,
         AT_REST, 0, 0, true, 5},
        {"away throw-in: thrown toward player 21", THROWIN_AWAY, 500, 640, 0, {500, 640}, -1, 21, 8, 1, false,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Fresh();
        s.restart = c.kind;
        s.out_pos = c.out_pos;
        s.out_line = c.out_line;
        s.last_team = c.last_team_before;
        s.goals_home = 2;
        s.goals_away = 1;
        Fake().keys = {GAME_S}; // a human restart then ends at once
        Fake().ticks = 40;     // a pause starts by forgetting these
        const MatchState before = s;

        PerformRestart(s);

        EXPECT_EQ(mic.GetX(), c.ball.x);
        EXPECT_EQ(mic.GetY(), c.ball.y);
        EXPECT_EQ(mic.GetPlayer(), c.holder);
        if (c.kicked_to == AT_REST) {
            EXPECT_EQ(mic.VX(), 0.0);
            EXPECT_EQ(mic.VY(), 0.0);
        } else {
            EXPECT_KICKED(c.ball.x, c.ball.y, hraci[c.kicked_to].GetX(), hraci[c.kicked_to].GetY());
        }
        EXPECT_EQ(s.cooldown, c.cooldown);
        EXPECT_EQ(s.last_team, c.last_team);
        // A restart leaves the rest of the match state alone.
        EXPECT_EQ(s.controlled, before.controlled);
        EXPECT_EQ(s.blocked, before.blocked);
        EXPECT_EQ(s.goals_home, before.goals_home);
        EXPECT_EQ(s.goals_away, before.goals_away);
        EXPECT_EQ(s.restart, before.restart);
        EXPECT_EQ(s.shooting_team, before.shooting_team);
        // One picture, then the wait: S held ends it at once; the pause takes 50 ticks.
        EXPECT_EQ(Fake().shown, 1);
        EXPECT_EQ(Fake().idles, c.waits_for_s ? 0 : 50);
        if (!c.waits_for_s) {
            EXPECT_EQ(Fake().ticks, 50);
        }
        // The picture rings the taker of a human restart, nobody at the computer's.
        for (int i = 0; i < 22; i++) EXPECT_EQ(Ringed(i, c.ball), i == c.highlight) << "player " << i;
    }
}

TEST_F(Restarts, KickOffsPlaceKickerAndPartnerAndLeaveTheRestHome) {
    struct Case {
        const char* why;
        int kind, kicker, partner;
    };
    const Case cases[] = {{"home", KICKOFF_HOME, 9, 10}, {"away", KICKOFF_AWAY, 20, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Fresh();
        s.restart = c.kind;
        Fake().keys = {GAME_S};
        PerformRestart(s);
        EXPECT_EQ(hraci[c.kicker].GetX(), 640);
        EXPECT_EQ(hraci[c.kicker].GetY(), 320);
        EXPECT_EQ(hraci[c.kicker].GetGO(), 2);
        EXPECT_EQ(hraci[c.partner].GetX(), 640);
        EXPECT_EQ(hraci[c.partner].GetY(), 280);
        for (int i = 0; i < 22; i++) {
            if (i == c.kicker || i == c.partner) continue;
            EXPECT_EQ(hraci[i].GetX(), Home(i).x) << "player " << i;
            EXPECT_EQ(hraci[i].GetY(), Home(i).y) << "player " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Which corner file, which taker, which receiver

TEST_F(Restarts, CornerFileChosenBySplittingTheGoalLineAt319) {
    struct Case {
        const char* why;
        int kind, out_pos, file, taker, facing, receiver;
    };
    const Case cases[] = {
        {"home corner, out at y 319: upper file, player 1 south-west", CORNER_HOME, 319, 0, 1, 5, -1},
        {"home corner, out at y 320: lower file, player 4 north-west", CORNER_HOME, 320, 1, 4, 3, -1},
        {"home corner past the flag at y -5: upper", CORNER_HOME, -5, 0, 1, 5, -1},
        {"away corner, out at y 319: upper file, player 12 south-east, kick to 16", CORNER_AWAY, 319, 2, 12, 7,
         16},
        {"away corner, out at y 320: lower file, player 15 north-east, kick to 21", CORNER_AWAY, 320, 3, 15, 1,
         21},
        {"away corner past the flag at y 650: lower", CORNER_AWAY, 650, 3, 15, 1, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Fresh();
        s.restart = c.kind;
        s.out_pos = c.out_pos;
        Fake().keys = {GAME_S};
        PerformRestart(s);
        for (int i = 0; i < 22; i++) {
            EXPECT_EQ(hraci[i].GetX(), CornerSpot(c.file, i).x) << "player " << i;
            EXPECT_EQ(hraci[i].GetY(), CornerSpot(c.file, i).y) << "player " << i;
        }
        EXPECT_EQ(mic.GetX(), kCornerBall[c.file].x);
        EXPECT_EQ(mic.GetY(), kCornerBall[c.file].y);
        EXPECT_EQ(hraci[c.taker].GetGO(), c.facing);
        if (c.receiver != -1) {
            const Pair r = CornerSpot(c.file, c.receiver);
            EXPECT_KICKED(kCornerBall[c.file].x, kCornerBall[c.file].y, r.x, r.y);
        }
    }
}

TEST_F(Restarts, AwayThrowInGoesTo20UpToX319AndTo21From320) {
    struct Case {
        const char* why;
        int out_pos, out_line, facing, receiver;
    };
    const Case cases[] = {
        {"top touchline at x 319", 319, 0, 6, 20},
        {"top touchline at x 320", 320, 0, 6, 21},
        {"bottom touchline at x 319", 319, 640, 2, 20},
        {"bottom touchline at x 320", 320, 640, 2, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Fresh();
        s.restart = THROWIN_AWAY;
        s.out_pos = c.out_pos;
        s.out_line = c.out_line;
        PerformRestart(s);
        EXPECT_EQ(hraci[16].GetX(), c.out_pos);
        EXPECT_EQ(hraci[16].GetY(), c.out_line);
        EXPECT_EQ(hraci[16].GetGO(), c.facing);
        EXPECT_KICKED(c.out_pos, c.out_line, Home(c.receiver).x, Home(c.receiver).y);
    }
}

TEST_F(Restarts, HomeThrowInTakerFacesIntoTheField) {
    struct Case {
        const char* why;
        int out_line, facing;
    };
    const Case cases[] = {{"top touchline: south", 0, 6}, {"bottom touchline: north", 640, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Fresh();
        s.restart = THROWIN_HOME;
        s.out_pos = 777;
        s.out_line = c.out_line;
        Fake().keys = {GAME_S};
        PerformRestart(s);
        EXPECT_EQ(hraci[5].GetX(), 777);
        EXPECT_EQ(hraci[5].GetY(), c.out_line);
        EXPECT_EQ(hraci[5].GetGO(), c.facing);
    }
}

// ---------------------------------------------------------------------------------------
// The waits

// A platform on which keys change as the ticks pass: at idle n the keys become keys_at[n].
class TimedKeys : public FakePlatform {
public:
    std::vector<std::pair<int, std::set<int>>> keys_at;
    void Idle(bool waiting) override {
        FakePlatform::Idle(waiting);
        for (const auto& k : keys_at)
            if (k.first == idles) keys = k.second;
    }
};

TEST_F(Restarts, WaitForSEndsAtOnceWhenSIsAlreadyDown) {
    Fake().keys = {GAME_S};
    s.restart = KICKOFF_HOME;
    PerformRestart(s);
    EXPECT_EQ(Fake().idles, 0);
}

TEST_F(Restarts, WaitForSIgnoresEverythingButS) {
    TimedKeys p;
    p.screen_bmp = Fake().screen_bmp;
    p.keys_at = {{1, {GAME_ESC}}, {2, {}}, {3, {GAME_D, GAME_A, GAME_LEFT}}, {4, {GAME_S, GAME_ESC}}};
    tested_platform = &p;
    s.restart = KICKOFF_HOME;
    PerformRestart(s);
    tested_platform = &Fake();
    EXPECT_EQ(p.idles, 4);
    EXPECT_EQ(p.shown, 1) << "the kick-off's picture, then only the wait";
    EXPECT_TRUE(p.released.empty());
}

TEST_F(Restarts, PauseTakesFiftyTicksWhateverTheCounterWasAndWhateverIsPressed) {
    TimedKeys p;
    p.screen_bmp = Fake().screen_bmp;
    p.ticks = 1000;
    p.keys_at = {{3, {GAME_ESC}}, {4, {}}, {10, {GAME_S}}};
    tested_platform = &p;
    s.restart = KICKOFF_AWAY; // the computer's kick-off pauses
    PerformRestart(s);
    tested_platform = &Fake();
    EXPECT_EQ(p.idles, 50);
    EXPECT_EQ(p.ticks, 50);
    EXPECT_EQ(p.shown, 1) << "the kick-off's picture, then only the pause";
}

TEST_F(Restarts, HumanRestartWaitsForSAfterItsPicture) {
    TimedKeys p;
    p.screen_bmp = Fake().screen_bmp;
    p.keys_at = {{1, {GAME_ESC}}, {2, {}}, {6, {GAME_S}}};
    tested_platform = &p;
    s.restart = GOALKICK_HOME;
    PerformRestart(s);
    tested_platform = &Fake();
    EXPECT_EQ(p.shown, 1);
    EXPECT_EQ(p.idles, 6);
    EXPECT_EQ(mic.GetPlayer(), 0);
}

TEST_F(Restarts, TwoPlayersAwayRestartsWaitForPlayer2sPassKeyAndKickNothing) {
    // As the home restarts wait for S: player 1's S does not end the wait, player 2's does,
    // and he plays the ball himself; his taker has the cyan ring.
    struct Case {
        const char* why;
        int kind, out_pos, out_line;
        Pair ball;
        int holder, last_team, ringed;
    };
    const Case cases[] = {
        {"kick-off: at rest on the centre spot under player 20", KICKOFF_AWAY, 0, 0, {640, 320}, -1, 0, 20},
        {"goal kick: on goalkeeper 11", GOALKICK_AWAY, 0, 0, {Home(11).x, Home(11).y}, 11, 0, 11},
        {"corner: at rest where the file puts it", CORNER_AWAY, 100, 0, kCornerBall[2], -1, 0, -1},
        {"throw-in: at rest on the touchline under player 16", THROWIN_AWAY, 500, 640, {500, 640}, -1, 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Fresh();
        s.players = 2;
        s.controlled_away = 14;
        s.restart = c.kind;
        s.out_pos = c.out_pos;
        s.out_line = c.out_line;
        s.last_team = 0;
        TimedKeys p;
        p.screen_bmp = Fake().screen_bmp;
        p.keys_at = {{1, {GAME_S}}, {2, {GAME_S, GAME_D, GAME_P2_D, GAME_P2_LEFT}}, {3, {GAME_P2_S}}};
        tested_platform = &p;
        PerformRestart(s);
        tested_platform = &Fake();
        EXPECT_EQ(p.shown, 1);
        EXPECT_EQ(p.idles, 3);
        EXPECT_EQ(mic.GetX(), c.ball.x);
        EXPECT_EQ(mic.GetY(), c.ball.y);
        EXPECT_EQ(mic.GetPlayer(), c.holder);
        EXPECT_EQ(mic.VX(), 0.0);
        EXPECT_EQ(mic.VY(), 0.0);
        EXPECT_EQ(s.cooldown, 0);
        EXPECT_EQ(s.last_team, c.last_team);
        EXPECT_EQ(s.controlled_away, 14);
        for (int i = 0; i < 22; i++) {
            EXPECT_EQ(Ringed(i, c.ball, makecol(0, 255, 255)), i == c.ringed) << "player " << i;
            EXPECT_FALSE(Ringed(i, c.ball)) << "player " << i << " in yellow";
        }
    }
}

} // namespace
