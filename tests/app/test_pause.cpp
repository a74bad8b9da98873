// Pause and the close button in the game's own platform: P, Pause, Start and the focus
// decide whether the match is paused; the paused wait drops the ticks counted meanwhile;
// the close button ends the game with status 0 in every wait.
#include <gtest/gtest.h>

#include <allegro.h>

#include "app/allegro_platform.h"
#include "app/help_card.h"
#include "app/init.h"
#include "app/pause.h"
#include "app/system/timer.h"
#include "app/window_requests.h"
#include "tests/fixture.h"

namespace {

TEST(Pause, PressesAndFocus) {
    struct Step {
        const char* what;
        void (*act)();
        bool paused;
    };
    const Step steps[] = {
        {"nothing yet", [] {}, false},
        {"P", PressPause, true},
        {"P again", PressPause, false},
        {"P twice between two polls", [] { PressPause(); PressPause(); }, false},
        {"focus lost", FocusLost, true},
        {"focus back", FocusGained, false},
        {"focus lost, then P", [] { FocusLost(); PressPause(); }, true},
        {"focus back: P still holds it", FocusGained, true},
        {"P: play again", PressPause, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Paused(), s.paused) << s.what;
    }
}

int serves = 0;
// The timer goes on counting while paused; P ends the pause on the third poll.
void TimerRunsThenP() {
    ticks.fetch_add(7);
    if (++serves == 3) PressPause();
}

TEST(Pause, NoTicksPileUp) {
    ticks.store(0);
    WaitWhilePaused(TimerRunsThenP);
    EXPECT_EQ(serves, 0) << "not paused: no wait";

    ticks.store(1); // a tick counted before P was seen stays
    PressPause();
    WaitWhilePaused(TimerRunsThenP);
    EXPECT_EQ(serves, 3);
    EXPECT_EQ(ticks.load(), 1) << "the 21 ticks of the pause were kept";
    EXPECT_FALSE(Paused());
    ticks.store(0);
}

// The help card holds the match as the pause does: its ticks are dropped too. Esc puts it
// away, and the match does not see that Esc until it has been let go of.
int help_polls = 0;
void TimerRunsThenEsc() {
    ticks.fetch_add(5);
    if (++help_polls == 2) PressEsc();
}

TEST(HelpCard, HoldsTheMatchLikeThePauseAndEscOnlyPutsItAway) {
    ticks.store(2);
    PressHelp();
    WaitWhilePaused(TimerRunsThenEsc);
    EXPECT_EQ(help_polls, 2);
    EXPECT_EQ(ticks.load(), 2) << "the ticks counted behind the card were kept";
    EXPECT_FALSE(HelpShown());
    EXPECT_TRUE(EscClosedHelp(true)) << "the Esc that put the card away, still held";
    EXPECT_FALSE(EscClosedHelp(false)) << "let go of";
    EXPECT_FALSE(EscClosedHelp(true)) << "a fresh Esc ends the match again";
    PressEsc(); // no card: nothing to put away
    EXPECT_FALSE(HelpShown());
    ticks.store(0);
}

// The close button in the kick-off's wait for S (the wait polls through Idle) and in the
// wait for a key after a won tackle (ReadKey): the game ends there, status 0.
TEST(CloseButtonDeathTest, EndsEveryWait) {
    EXPECT_EXIT({ RequestClose(); GamePlatform().Idle(true); }, ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT({ RequestClose(); GamePlatform().ReadKey(); }, ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT({ FocusLost(); RequestClose(); GamePlatform().Idle(false); }, ::testing::ExitedWithCode(0), "")
        << "while paused too";
    EXPECT_FALSE(CloseRequested()) << "the children's close did not reach this process";
}

} // namespace
