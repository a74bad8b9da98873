// Who holds the ball: the tackle on D, the ball following its holder or being picked up,
// the holder's team, and the away challenge that holding A can resist.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "control/possession.h"
#include "core/players.h"
#include "match/play.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"
#include "tests/human_fixture.h"

namespace {

// The fake platform, also writing down the keyboard calls in the order they come.
struct LoggingPlatform : FakePlatform {
    // The log keeps the order between different calls, which separate counters could not show.
    // Each override then passes on to FakePlatform, so its keys and counts stay up to date.
    std::vector<std::string> log;
    void ReleaseKey(GameKey code) override {
        log.push_back(code == GAME_D ? "release D" : "release other");
        FakePlatform::ReleaseKey(code);
    }
    void ClearKeybuf() override {
        log.push_back("clear_keybuf");
        FakePlatform::ClearKeybuf();
    }
    void ReadKey() override {
        log.push_back("readkey");
        FakePlatform::ReadKey();
    }
};

// How a contest ends. Both contests draw r % 2 first, 0 giving the ball to the player who
// contests it (the tackler, the challenger); the holder keeping it draws r % 3 for the groan.
enum Outcome { NONE, TAKEN, KEPT_GROAN, KEPT_QUIET };

// A seed whose draws give the outcome; for NONE one that would give the ball away, to show
// that nothing was decided.
unsigned SeedFor(Outcome o) {
    // Draws starting 7, 9 give KEPT_GROAN: 7 is odd, so the holder keeps the ball, and 9 divides
    // by 3. Starting 7, 10 they give KEPT_QUIET. TAKEN and NONE share the default branch and need
    // only an even first draw, since no groan is drawn once the ball is lost.
    switch (o) {
    case KEPT_GROAN:
        return SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 2 == 1 && d[1] % 3 == 0; });
    case KEPT_QUIET:
        return SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 2 == 1 && d[1] % 3 != 0; });
    default:
        return SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 2 == 0; });
    }
}

// The human-control tests' world: pictures 30 wide, everybody parked far away.
class Possession : public Human {};

// A contest needs D held, an away holder, last_team 1 and a home player touching the ball. The
// rows show that only the lowest-numbered home toucher counts: if he is blocked, the next one does
// not step in. With an away holder and last_team 1, D is let go even when no contest follows;
// otherwise it stays held.
TEST_F(Possession, TackleOnD) {
    struct Case {
        const char* why;
        int holder, last_team;
        std::vector<int> touching; // players standing on the ball, besides the holder
        int blocked;
        Outcome outcome;
        int tackler;
        bool d_released;
    } cases[] = {
        {"won: the tackler takes the ball", 15, 1, {4}, -1, TAKEN, 4, true},
        {"lost with a groan", 15, 1, {4}, -1, KEPT_GROAN, 4, true},
        {"lost quietly", 15, 1, {4}, -1, KEPT_QUIET, 4, true},
        {"the lowest home toucher tackles, not the controlled player", 15, 1, {2, 7}, -1, TAKEN, 2, true},
        {"the away goalkeeper can be tackled", 11, 1, {4}, -1, TAKEN, 4, true},
        {"the last away player can be tackled", 21, 1, {4}, -1, KEPT_QUIET, 4, true},
        {"only an away team-mate touches: no contest, D let go", 15, 1, {13}, -1, NONE, -1, true},
        {"nobody touches: no contest, D let go", 15, 1, {}, -1, NONE, -1, true},
        {"the toucher is blocked: no contest, D let go", 15, 1, {4}, 4, NONE, -1, true},
        {"the first toucher blocked shields the holder from the next", 15, 1, {2, 4}, 2, NONE, -1, true},
        {"away holder but last_team 0: nothing, D kept", 15, 0, {4}, -1, NONE, -1, false},
        {"home holder with last_team 1: nothing, D kept", 9, 1, {4}, -1, NONE, -1, false},
        {"free ball: nothing, D kept", -1, 1, {4}, -1, NONE, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetWorld();
        ParkEveryone();
        LoggingPlatform lp;
        lp.keys.insert(GAME_D);
        tested_platform = &lp;
        s = MatchState();
        // Player 7 is there to be noticed: the row where 2 and 7 both touch expects 2 to tackle,
        // and the check at the end of each row expects 7 still in control.
        s.controlled = 7;
        s.last_team = c.last_team;
        s.blocked = c.blocked;
        mic.SetReal(640, 320, 0, 0);
        mic.SetPlayer(c.holder);
        if (c.holder >= 0) hraci[c.holder].SetXY(640, 320);
        for (int i : c.touching) hraci[i].SetXY(635, 315);

        const unsigned seed = SeedFor(c.outcome);
        // d holds the first three draws of the seed, and Seed then starts the same sequence for
        // the call. The next draw afterwards therefore tells how many were used: d[0] none, d[1]
        // one, d[2] two.
        const std::vector<long> d = Draws(seed, 3);
        Seed(seed);
        TacklePolled(s, 0);

        switch (c.outcome) {
        case TAKEN:
            EXPECT_EQ(mic.GetPlayer(), c.tackler);
            EXPECT_EQ(s.blocked, c.holder);
            EXPECT_EQ(s.last_team, 0);
            EXPECT_EQ(s.cooldown, 20);
            EXPECT_TRUE(lp.sounds.empty());
            // Only a won tackle empties the keyboard buffer and waits for a key, and D is let go
            // last. Clearing first matters: readkey then waits for a new key instead of taking one
            // already in the buffer.
            EXPECT_EQ(lp.log, (std::vector<std::string>{"clear_keybuf", "readkey", "release D"}));
            EXPECT_EQ(NextDraw(), d[1]) << "one draw";
            break;
        case KEPT_GROAN:
        case KEPT_QUIET:
            EXPECT_EQ(mic.GetPlayer(), c.holder);
            EXPECT_EQ(s.blocked, c.tackler);
            EXPECT_EQ(s.last_team, 1);
            EXPECT_EQ(s.cooldown, 20);
            if (c.outcome == KEPT_GROAN) {
                EXPECT_EQ(lp.sounds, (std::vector<std::pair<int, int>>{{2, 1000}}));
            } else {
                EXPECT_TRUE(lp.sounds.empty());
            }
            EXPECT_EQ(lp.log, (std::vector<std::string>{"release D"}));
            EXPECT_EQ(NextDraw(), d[2]) << "two draws";
            break;
        default:
            EXPECT_EQ(mic.GetPlayer(), c.holder);
            EXPECT_EQ(s.blocked, c.blocked);
            EXPECT_EQ(s.last_team, c.last_team);
            EXPECT_EQ(s.cooldown, 0);
            EXPECT_TRUE(lp.sounds.empty());
            EXPECT_EQ(lp.log, c.d_released ? std::vector<std::string>{"release D"} : std::vector<std::string>{});
            EXPECT_EQ(lp.keys.count(GAME_D), c.d_released ? 0u : 1u);
            EXPECT_EQ(NextDraw(), d[0]) << "no draw";
            break;
        }
        EXPECT_EQ(s.controlled, 7) << "the tackle itself leaves control alone";
        // lp dies with this pass of the loop, so the pointer must leave it first. The checks above
        // are all EXPECT, which do not return, so this line is reached even when one fails.
        tested_platform = &Fake();
    }
}

TEST_F(Possession, WonTackleHandsControlToTheTacklerInTheSameFrame) {
    // The human steers 7; home 4 stands on the ball of away 15. No arrow is held, so the
    // tackle's draw is the first of the frame.
    s.controlled = 7;
    s.last_team = 1;
    hraci[7].SetXY(300, 300);
    hraci[15].SetXY(640, 320);
    hraci[4].SetXY(635, 315);
    mic.SetReal(640, 320, 0, 0);
    mic.SetPlayer(15);
    Fake().keys.insert(GAME_D);
    Seed(SeedFor(TAKEN));
    FrameStepsPolled(s);
    EXPECT_EQ(mic.GetPlayer(), 4);
    // The tackle leaves controlled at 7, so it is a later step of the frame that gives it to the
    // new holder, as HolderTeam does for a home player.
    EXPECT_EQ(s.controlled, 4);
    EXPECT_EQ(s.last_team, 0);
    // A is not held here, so a challenge by 15 would succeed without a draw; his block is what
    // lets 4 end the frame with the ball.
    EXPECT_EQ(s.blocked, 15) << "the beaten holder, still touching, makes no challenge";
    EXPECT_EQ(Told().readkeys, 1);
}

// Player 4 touches the ball at (500, 300) to tempt a pick-up that must not happen while 6 holds
// it. Speed (2, 1) and shooting_team 0 serve as traces: FreeBallPickUp shows that a pick-up
// changes both.
TEST_F(Possession, HeldBallStandsOnItsHolder) {
    hraci[6].SetXY(321, 123);
    hraci[4].SetXY(495, 295); // touching where the ball lies
    mic.SetReal(500, 300, 2.0, 1.0);
    mic.SetPlayer(6);
    s.shooting_team = 0;
    BallAndHolder(s);
    EXPECT_EQ(mic.GetPlayer(), 6);
    EXPECT_EQ(mic.GetX(), 321);
    EXPECT_EQ(mic.GetY(), 123);
    EXPECT_DOUBLE_EQ(mic.VX(), 2.0) << "no pick-up kick";
    EXPECT_EQ(s.shooting_team, 0);
}

// The lowest number among the touchers gets the ball, so 4 wins over 15 and 0 over 11, and the
// home side has the advantage when both touch. Cooldown must be 0; even 1 bars the pick-up. Being
// blocked does not matter here, unlike in a tackle or a challenge.
TEST_F(Possession, FreeBallPickUp) {
    struct Case {
        const char* why;
        std::vector<int> touching;
        int cooldown;
        int blocked;
        int expected; // -1: stays free
    } cases[] = {
        {"4 and 15 touch at once: 4", {4, 15}, 0, -1, 4},
        {"the cooldown bars the pick-up", {4, 15}, 1, -1, -1},
        {"a long cooldown bars it too", {4}, 20, -1, -1},
        {"nobody touches", {}, 0, -1, -1},
        {"a blocked player still picks up", {4}, 0, 4, 4},
        {"an away player alone picks up", {15}, 0, -1, 15},
        {"the home goalkeeper picks up", {0, 11}, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // No holder is set below, so the rows depend on ResetWorld leaving the ball free.
        ResetWorld();
        ParkEveryone();
        s = MatchState();
        s.cooldown = c.cooldown;
        s.blocked = c.blocked;
        s.shooting_team = 0;
        mic.SetReal(500, 300, 2.0, 1.0);
        for (int i : c.touching) hraci[i].SetXY(495, 295);
        BallAndHolder(s);
        EXPECT_EQ(mic.GetPlayer(), c.expected);
        EXPECT_EQ(mic.GetX(), 500) << "the ball is not moved onto the new holder yet";
        EXPECT_EQ(mic.GetY(), 300);
        EXPECT_EQ(s.cooldown, c.cooldown);
        if (c.expected == -1) {
            EXPECT_DOUBLE_EQ(mic.VX(), 2.0);
            EXPECT_DOUBLE_EQ(mic.VY(), 1.0);
            EXPECT_EQ(s.shooting_team, 0);
        } else {
            // A pass-kind kick toward (-1, -1), which the held ball drops at its next step.
            EXPECT_KICKED(500, 300, -1, -1);
            EXPECT_EQ(s.shooting_team, -1);
            // With a holder set, GetNext drops the speed and leaves the ball at (500, 300) instead
            // of carrying it along the kick.
            mic.GetNext(World().rng);
            EXPECT_EQ(mic.VX(), 0.0);
            EXPECT_EQ(mic.VY(), 0.0);
            EXPECT_EQ(mic.GetX(), 500);
            EXPECT_EQ(mic.GetY(), 300);
        }
    }
}

// Numbers 0 to 10 are home and 11 to 21 away, so the rows stand on both sides of the border. Rows
// with a holder start from the other team in last_team to make the change visible; a free ball
// keeps the old value. Only a home holder changes controlled.
TEST_F(Possession, HolderTeam) {
    struct Case {
        const char* why;
        int holder;
        int last_team_before;
        int last_team, controlled;
    } cases[] = {
        {"the home goalkeeper holding becomes controlled", 0, 1, 0, 0},
        {"the last home player", 10, 1, 0, 10},
        {"the away goalkeeper: away, control unchanged", 11, 0, 1, 3},
        {"the last away player", 21, 0, 1, 3},
        {"a free ball after the home team", -1, 0, 0, 3},
        {"a free ball after the away team", -1, 1, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        s = MatchState();
        s.controlled = 3;
        s.last_team = c.last_team_before;
        mic.SetPlayer(c.holder);
        HolderTeam(s);
        EXPECT_EQ(s.last_team, c.last_team);
        EXPECT_EQ(s.controlled, c.controlled);
    }
}

// Without A the away challenger wins with no draw at all; with A the first draw decides, and a
// kept ball costs a second draw for the groan. The lowest-numbered toucher other than the holder
// decides whether there is a contest, so a blocked 13 or a home 2 keeps 15 out.
TEST_F(Possession, ChallengeOnTheHomeHolder) {
    struct Case {
        const char* why;
        bool a_held;
        Outcome outcome;
        std::vector<int> touching; // besides the holder 4 and the challenger 15
        int blocked;
        bool twelve_nearest; // away 12 nearest the ball without touching it
        int blocked_after_keep;
    } cases[] = {
        {"without A the home team loses at once", false, TAKEN, {}, -1, true, 0},
        {"with A, r % 2 = 0: lost", true, TAKEN, {}, -1, true, 0},
        {"with A, kept with a groan: the nearest away player sits out, not the challenger", true, KEPT_GROAN, {}, -1, true, 12},
        {"with A, kept quietly", true, KEPT_QUIET, {}, -1, true, 12},
        {"with A, kept: the challenger is also the nearest and sits out", true, KEPT_QUIET, {}, -1, false, 15},
        {"a blocked challenger makes no challenge", false, NONE, {}, 15, true, 0},
        {"a blocked away player touching first shields the holder", false, NONE, {13}, 13, true, 0},
        {"a home team-mate touching first shields the holder", false, NONE, {2}, -1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetWorld();
        ParkEveryone();
        s = MatchState();
        s.controlled = 4;
        s.last_team = 0;
        s.blocked = c.blocked;
        s.cooldown = 7; // the challenge does not look at it
        hraci[4].SetXY(500, 300);
        mic.SetReal(500, 300, 0, 0);
        mic.SetPlayer(4);
        hraci[15].SetXY(470, 270); // touching, 42 from the ball
        // 12 is 20 right and 30 down from the ball, 15 is 30 left and 30 up: 12 is nearer, yet
        // only 15 touches. That parts the player who challenges from the one who sits out.
        if (c.twelve_nearest) hraci[12].SetXY(520, 330); // 28 from the ball, not touching
        for (int i : c.touching) hraci[i].SetXY(475, 275);
        if (c.a_held) Fake().keys.insert(GAME_A);

        const unsigned seed = SeedFor(c.outcome);
        const std::vector<long> d = Draws(seed, 3);
        Seed(seed);
        Challenge(s);

        switch (c.outcome) {
        case TAKEN:
            EXPECT_EQ(mic.GetPlayer(), 15);
            EXPECT_EQ(s.last_team, 1);
            EXPECT_EQ(s.blocked, 4);
            EXPECT_EQ(s.cooldown, 20);
            EXPECT_TRUE(Told().sounds.empty());
            EXPECT_EQ(NextDraw(), d[c.a_held ? 1 : 0]) << (c.a_held ? "one draw" : "no draw");
            break;
        case KEPT_GROAN:
        case KEPT_QUIET:
            EXPECT_EQ(mic.GetPlayer(), 4);
            EXPECT_EQ(s.last_team, 0);
            EXPECT_EQ(s.blocked, c.blocked_after_keep);
            EXPECT_EQ(s.cooldown, 20);
            if (c.outcome == KEPT_GROAN) {
                EXPECT_EQ(Told().sounds, (std::vector<std::pair<int, int>>{{2, 1000}}));
            } else {
                EXPECT_TRUE(Told().sounds.empty());
            }
            EXPECT_EQ(NextDraw(), d[2]) << "two draws";
            break;
        default:
            EXPECT_EQ(mic.GetPlayer(), 4);
            EXPECT_EQ(s.last_team, 0);
            EXPECT_EQ(s.blocked, c.blocked);
            EXPECT_EQ(s.cooldown, 7);
            EXPECT_EQ(NextDraw(), d[0]) << "no draw";
            break;
        }
        EXPECT_EQ(s.controlled, 4) << "control stays on the home player, won or lost";
        EXPECT_TRUE(Told().released.empty()) << "A is never let go";
    }
}

TEST_F(Possession, KeptBallIsChallengedAgainByAnUnblockedToucher) {
    // The keep sidelines the nearest away player 12, so the challenger 15 goes again.
    s.controlled = 4;
    hraci[4].SetXY(500, 300);
    mic.SetReal(500, 300, 0, 0);
    mic.SetPlayer(4);
    hraci[15].SetXY(470, 270);
    hraci[12].SetXY(520, 330);
    Fake().keys.insert(GAME_A);
    Seed(SeedFor(KEPT_QUIET));
    Challenge(s);
    ASSERT_EQ(mic.GetPlayer(), 4);
    ASSERT_EQ(s.blocked, 12);
    // blocked names one player at a time, so marking 12 leaves 15 free to challenge again, and the
    // cooldown of 20 set by the first contest does not stop him. Setting the seed again makes the
    // second outcome independent of how many draws the first contest used.
    Seed(SeedFor(TAKEN)); // r % 2 = 0: this time the home team loses
    Challenge(s);
    EXPECT_EQ(mic.GetPlayer(), 15);
    EXPECT_EQ(s.blocked, 4);
    EXPECT_EQ(s.controlled, 4);
    EXPECT_EQ(Fake().keys.count(GAME_A), 1u);
}

}  // namespace
