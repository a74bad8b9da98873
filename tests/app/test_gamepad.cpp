// The gamepad, driven as a fake pad through the game's own platform: the D-pad and the
// stick beyond its dead zone steer like the arrows, buttons 1 to 3 act as S, D and A,
// Start pauses, and a pad's D let go of by the match acts again only on a fresh press.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "app/keys/gamepad.h"
#include "app/screen/allegro_platform.h"
#include "app/screen/help_card.h"
#include "app/screen/pause.h"
#include "control/human.h"
#include "match/play.h"
#include "core/players.h"
#include "tests/fixture.h"

namespace {

PadState fake_pad;
PadState ReadFakePad() { return fake_pad; }

// The match's platform is the game's own, reading the fake pad; the keyboard is idle.
class Pad : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        read_pad = ReadFakePad;
        Show(PadState());
    }
    void TearDown() override {
        GamePad().SetPlayer(1);
        Show(PadState());
        ResetWorld();
    }
    // The pad in this state from the next poll of the match on.
    static void Show(const PadState& s) {
        fake_pad = s;
        GamePlatform().Idle(false);
    }
    static std::string Held() {
        std::string out;
        const std::pair<GameKey, const char*> names[] = {{GAME_LEFT, "L"}, {GAME_RIGHT, "R"}, {GAME_UP, "U"},
                                                         {GAME_DOWN, "D"}, {GAME_S, "s"},     {GAME_D, "d"},
                                                         {GAME_A, "a"},    {GAME_ESC, "esc"}};
        for (const auto& n : names)
            if (GamePlatform().Key(n.first)) out += n.second;
        return out;
    }
};

TEST_F(Pad, StatesHoldTheirKeys) {
    struct Case {
        const char* why;
        PadState pad;
        const char* held; // L R U D arrows, s d a the keys S D A
    };
    auto stick = [](int x, int y) { PadState p; p.stick_x = x; p.stick_y = y; return p; };
    auto dpad = [](bool l, bool r, bool u, bool d) { PadState p; p.left = l; p.right = r; p.up = u; p.down = d; return p; };
    auto buttons = [](bool b1, bool b2, bool b3) { PadState p; p.button[0] = b1; p.button[1] = b2; p.button[2] = b3; return p; };
    const Case cases[] = {
        {"nothing touched", PadState(), ""},
        {"stick at rest, slightly off", stick(20, -30), ""},
        {"stick at the dead zone's edge", stick(-64, 64), ""},
        {"stick just beyond it", stick(-65, 65), "LD"},
        {"stick full right", stick(128, 0), "R"},
        {"stick full up-right", stick(128, -128), "RU"},
        {"D-pad left", dpad(true, false, false, false), "L"},
        {"D-pad down-right", dpad(false, true, false, true), "RD"},
        {"D-pad up with the stick left", [] { PadState p; p.up = true; p.stick_x = -100; return p; }(), "LU"},
        {"button 1 is S", buttons(true, false, false), "s"},
        {"button 2 is D", buttons(false, true, false), "d"},
        {"button 3 is A", buttons(false, false, true), "a"},
        {"all three", buttons(true, true, true), "sda"},
        {"Start is no key of the match", [] { PadState p; p.start = true; return p; }(), ""},
    };
    for (const Case& c : cases) {
        fake_pad = c.pad;
        if (c.pad.start) {
            PollPad(PressPause, PressHelp); // an Idle would wait in the pause
            EXPECT_TRUE(Paused()) << c.why;
            PressPause(); // resume
            EXPECT_FALSE(Paused());
            GamePlatform().Idle(false); // the match sees the keys as the next poll finds them
        } else {
            GamePlatform().Idle(false);
        }
        EXPECT_EQ(Held(), c.held) << c.why;
    }
}

TEST_F(Pad, StickLeftRunsTheControlledPlayerLeft) {
    Match& s = FreshState();
    s.controlled = 7;
    hraci[7].SetXY(500, 300);
    PadState p;
    p.stick_x = -128;
    Show(p);
    s.keys = KeysHeld(GamePlatform()); // as the match's next poll finds them
    Steering(s, 0);
    EXPECT_EQ(hraci[7].GetGO(), 4); // facing west
    EXPECT_LT(hraci[7].GetX(), 500);
    EXPECT_EQ(hraci[7].GetY(), 300);
}

TEST_F(Pad, InATwoPlayerMatchThePadIsPlayer2s) {
    // The first pad goes to player 2, who steers the away team; player 1 keeps the keyboard.
    GamePad().SetPlayer(2);
    PadState p;
    p.stick_x = -128;
    p.button[0] = true;
    p.button[1] = true;
    p.button[2] = true;
    Show(p);
    EXPECT_EQ(Held(), "") << "the pad holds none of player 1's keys";
    for (GameKey k : {GAME_P2_LEFT, GAME_P2_S, GAME_P2_D, GAME_P2_A}) EXPECT_TRUE(GamePlatform().Key(k)) << k;
    EXPECT_FALSE(GamePlatform().Key(GAME_P2_RIGHT));
    GamePlatform().ReleaseKey(GAME_P2_D); // as after player 2's tackle attempt
    EXPECT_FALSE(GamePlatform().Key(GAME_P2_D));

    Match& s = FreshState();
    s.players = 2;
    s.controlled = 7;
    s.controlled_away = 15;
    hraci[7].SetXY(500, 300);
    hraci[15].SetXY(800, 300);
    s.keys = KeysHeld(GamePlatform());
    Steering(s, 0);
    Steering(s, 1);
    EXPECT_EQ(hraci[7].GetX(), 500) << "player 1's man ran on the pad";
    EXPECT_EQ(hraci[15].GetGO(), 4); // facing west
    EXPECT_LT(hraci[15].GetX(), 800);
    EXPECT_EQ(hraci[15].GetY(), 300);
}

TEST_F(Pad, LetGoOfByTheMatchUntilPressedAnew) {
    PadState d;
    d.button[1] = true;
    Show(d);
    ASSERT_TRUE(GamePlatform().Key(GAME_D));
    GamePlatform().ReleaseKey(GAME_D); // as after a tackle attempt
    EXPECT_FALSE(GamePlatform().Key(GAME_D)) << "released, still held on the pad";
    Show(d);
    EXPECT_FALSE(GamePlatform().Key(GAME_D)) << "held on through the next poll";
    Show(PadState());
    Show(d);
    EXPECT_TRUE(GamePlatform().Key(GAME_D)) << "let go and pressed again";
}

TEST_F(Pad, APressEndsTheWaitAfterAWonTackle) {
    // Held from before the wait: no new press. Then button 3 goes down: the wait ends.
    PadState before;
    before.stick_x = 128;
    Show(before);
    Show(before);
    EXPECT_FALSE(GamePad().Pressed());
    PadState now = before;
    now.button[2] = true;
    fake_pad = now;
    GamePlatform().ReadKey(); // returns only on a new press
    EXPECT_TRUE(GamePlatform().Key(GAME_A));
}

} // namespace
