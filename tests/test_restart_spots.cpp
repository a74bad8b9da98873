// Restarts whose set-up would leave the ball off the field: a corner file that is missing,
// short or far off, a goalkeeper whose home lies behind his line. Play must go on.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "core/field.h"
#include "match/out_of_play.h"
#include "match/restarts.h"
#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

// A case holding this writes no corner file into its folder.
const char* const kNoFile = nullptr;

// Both coordinates grow by one from line to line, so Pairs(22, 900, 100) runs from "900 100" to
// "921 121".
std::string Pairs(int n, int x, int y) {
    std::string s;
    for (int k = 0; k < n; k++) s += std::to_string(x + k) + " " + std::to_string(y + k) + "\n";
    return s;
}

// Each case puts the ball past a goal line, runs one restart and compares where ball and holder
// end up. The closing checks then ask the game's own field test and out-of-play test about the
// same spot.
TEST(RestartSpots, TheBallIsNeverLeftOffTheField) {
    struct Case {
        const char* why;
        // For a corner, out_pos is the y where the ball crossed the goal line: 100 picks the upper
        // flag, 500 the lower. The goal kick cases leave it 0.
        int kind, out_pos;
        const char* file_text;   // the corner file read; kNoFile: none
        int keeper_x, keeper_y;  // both keepers' home
        int ball_x, ball_y;      // the ball when play resumes, before any kick moves it
        // -1 means nobody holds the ball; the goal kicks expect goalkeeper 0 or 11.
        int holder;
    };
    // One pair for each of the 22 players and nothing after them, so the file ends where the
    // ball's pair should be.
    const std::string only_players = Pairs(22, 900, 100);
    // The x is the largest 32-bit int, while y 300 alone would lie on the field.
    const std::string far_ball = Pairs(22, 900, 100) + "2147483647 300\n";
    const std::string ball_on_field = Pairs(22, 900, 100) + "1275 5\n";
    const Case cases[] = {
        {"home corner, no file: the ball goes to the upper flag", CORNER_HOME, 100, kNoFile, 40, 320, 1280, 0, -1},
        {"home corner, no file, out below the goal: the lower flag", CORNER_HOME, 500, kNoFile, 40, 320, 1280, 640,
         -1},
        {"home corner, the file has no ball", CORNER_HOME, 100, only_players.c_str(), 40, 320, 1280, 0, -1},
        {"home corner, the file's ball a million pixels away", CORNER_HOME, 100, far_ball.c_str(), 40, 320, 1280, 0,
         -1},
        {"home corner, the file's ball on the field stays there", CORNER_HOME, 100, ball_on_field.c_str(), 40, 320,
         1275, 5, -1},
        {"away corner, no file, out below the goal: the lower flag on the left", CORNER_AWAY, 500, kNoFile, 40, 320,
         0, 640, -1},
        {"home goal kick, keeper's home behind the line: nearest point of the field", GOALKICK_HOME, 0, kNoFile, -100,
         100, 0, 100, 0},
        {"away goal kick, keeper's home past the corner: the corner", GOALKICK_AWAY, 0, kNoFile, 1500, 700, 1280, 640,
         11},
        {"home goal kick, keeper on the field: where he stands", GOALKICK_HOME, 0, kNoFile, 40, 320, 40, 320, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        InFolder in(TempDir());
        // All four files get the same text, so the outcome does not depend on which one the
        // restart picks.
        for (const char* name : {"rohdom1.txt", "rohdom2.txt", "rohhost1.txt", "rohhost2.txt"})
            if (c.file_text) WriteFile(name, c.file_text);
        ResetWorld();
        for (int i = 0; i < 22; i++) hraci[i].SetDefXY(300 + 20 * i, 200);
        // Set after the loop, which would otherwise overwrite these two homes.
        hraci[0].SetDefXY(c.keeper_x, c.keeper_y);
        hraci[11].SetDefXY(c.keeper_x, c.keeper_y);
        for (int i = 0; i < 22; i++) hraci[i].SetDef();
        // The goal lines are x 0 and x 1280, so both places lie outside the field.
        mic.SetReal(c.kind == CORNER_AWAY ? -3 : 1290, c.out_pos, 0, 0); // where it went out
        Match& s = FreshState();
        s.restart = c.kind;
        s.out_pos = c.out_pos;
        s.last_team = c.kind == CORNER_HOME || c.kind == GOALKICK_HOME ? 1 : 0;
        // A home restart waits for S; with the key already down the wait ends at once.
        Fake().keys = {GAME_S};
        mic.Clear();
        PerformRestart(s);
        EXPECT_EQ(mic.GetX(), c.ball_x);
        EXPECT_EQ(mic.GetY(), c.ball_y);
        EXPECT_EQ(mic.GetPlayer(), c.holder);
        if (c.holder >= 0) {
            EXPECT_EQ(hraci[c.holder].GetX(), c.ball_x) << "the keeper holds it where he stands";
            EXPECT_EQ(hraci[c.holder].GetY(), c.ball_y);
        }
        // The lines belong to the field: a ball on the flag at (1280, 640) must pass.
        EXPECT_TRUE(OnField(mic.GetX(), mic.GetY()));
        EXPECT_FALSE(OutOfPlay(s)) << "the first frame finds the ball in play";
    }
}

} // namespace
