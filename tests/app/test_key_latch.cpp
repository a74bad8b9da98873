// The keys the match sees are latched when a poll returns: held then, or pressed since the
// last poll. A tap that falls between two frames is seen by the next frame as held, once.
// The keys held as a wait begins count only once let go, X's repeats notwithstanding.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <thread>

#include "app/screen/allegro_platform.h"
#include "app/keys/held_keys.h"
#include "app/keys/key_latch.h"
#include "app/system/timer.h"
#include "tests/fixture.h"

namespace {

class Latch : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        // Every poll finds a tick counted, as in play: the game's timer is not running here,
        // and the count is whatever the tests before left it at.
        ticks.store(1);
        key[KEY_S] = key[KEY_LEFT] = 0;
        KeyPresses().Take();
        GamePlatform().Idle(false);
    }
    void TearDown() override {
        key[KEY_S] = key[KEY_LEFT] = 0;
        KeyPresses().Take();
        GamePlatform().Idle(false);
        ResetWorld();
    }
    // Allegro's keyboard thread: the key's state, and the press handed on by its callback.
    static void Down(int scancode) {
        key[scancode] = 1;
        KeyPresses().Note(scancode);
    }
    static void Up(int scancode) { key[scancode] = 0; }
};

TEST_F(Latch, ATapBetweenTwoPollsIsSeenOnceByTheNext) {
    Down(KEY_S);
    Up(KEY_S); // let go before the match polls again
    EXPECT_FALSE(GamePlatform().Key(GAME_S)) << "the keys stand still between polls";
    GamePlatform().Idle(false);
    EXPECT_TRUE(GamePlatform().Key(GAME_S)) << "the tap, as held, in the next frame";
    EXPECT_TRUE(GamePlatform().Key(GAME_S)) << "and for every test of that frame";
    GamePlatform().Idle(false);
    EXPECT_FALSE(GamePlatform().Key(GAME_S)) << "once";
}

TEST_F(Latch, AHeldKeyStaysHeldAndAKeyLetGoIsUp) {
    Down(KEY_LEFT);
    GamePlatform().Idle(false);
    GamePlatform().Idle(false);
    EXPECT_TRUE(GamePlatform().Key(GAME_LEFT));
    Up(KEY_LEFT);
    EXPECT_TRUE(GamePlatform().Key(GAME_LEFT)) << "let go, but no poll yet";
    GamePlatform().Idle(false);
    EXPECT_FALSE(GamePlatform().Key(GAME_LEFT));
}

TEST_F(Latch, AKeyTheMatchLetGoOfIsUpUntilPressedAgain) {
    Down(KEY_S);
    GamePlatform().Idle(false);
    GamePlatform().ReleaseKey(GAME_S);
    EXPECT_FALSE(GamePlatform().Key(GAME_S));
    GamePlatform().Idle(false);
    EXPECT_FALSE(GamePlatform().Key(GAME_S)) << "still held, not pressed anew";
    Up(KEY_S);
    Down(KEY_S);
    GamePlatform().Idle(false);
    EXPECT_TRUE(GamePlatform().Key(GAME_S));
}

TEST(PressLog, TakesEachPressOnce) {
    PressLog log;
    log.Note(KEY_S);
    log.Note(KEY_N);
    log.Note(127);
    log.Note(128); // beyond the keyboard's codes: ignored
    const PressLog::Presses p = log.Take();
    EXPECT_TRUE(p.Has(KEY_S));
    EXPECT_TRUE(p.Has(KEY_N));
    EXPECT_TRUE(p.Has(127));
    EXPECT_FALSE(p.Has(KEY_D));
    EXPECT_FALSE(log.Take().Has(KEY_S));
}

// X repeats a held key as a release and a press at once: a poll that falls between them
// must not take the key for let go. Only a key held as the wait began is marked, and it is
// let go once it has stayed up (60 ms); a key pressed later is never marked.
TEST(HeldKeys, LetGoOnlyOnceUpAWhile) {
    key[KEY_ENTER] = 1;
    key[KEY_S] = 0;
    HeldKeys held;
    key[KEY_S] = 1; // pressed after the wait began
    EXPECT_TRUE(held.Held(KEY_ENTER));
    EXPECT_FALSE(held.Held(KEY_S));
    key[KEY_ENTER] = 0; // a repeat's release...
    held.Poll();
    EXPECT_TRUE(held.Held(KEY_ENTER)) << "up for an instant only";
    key[KEY_ENTER] = 1; // ...and its press
    held.Poll();
    key[KEY_ENTER] = 0;
    held.Poll();
    EXPECT_TRUE(held.Held(KEY_ENTER)) << "the repeat's press began the wait for the release anew";
    for (int polls = 0; polls < 200 && held.Held(KEY_ENTER); polls++) { // 2 s at the most
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        held.Poll();
    }
    EXPECT_FALSE(held.Held(KEY_ENTER)) << "let go, and up for two seconds";
    EXPECT_FALSE(held.Held(KEY_S));
    key[KEY_S] = 0;
}

} // namespace
