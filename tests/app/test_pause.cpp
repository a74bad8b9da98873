// Pause and the close button in the game's own platform: P, Pause, Start and the focus
// decide whether the match is paused; the paused wait drops the ticks counted meanwhile;
// the close button ends the game with status 0 in every wait.
#include <gtest/gtest.h>

#include <allegro.h>

#include "app/screen/allegro_platform.h"
#include "app/screen/help_card.h"
#include "app/keys/key_names.h"
#include "app/init.h"
#include "app/keys/key_latch.h"
#include "app/screen/prompts.h"
#include "app/screen/pause.h"
#include "app/system/timer.h"
#include "app/screen/window_requests.h"
#include "core/state.h"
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

// Esc while paused by P: where Esc leaves the match (in play; at any moment of a match from
// the title menu) the pause ends and the match's next poll sees the Esc; at a restart's
// wait outside the menu, where Esc does nothing, the pause goes on until P.
int esc_polls = 0;
void EscThenP() {
    if (++esc_polls == 1) PressEscape();
    if (esc_polls == 3) PressPause();
}

TEST(Pause, EscLeavesWhereEscLeavesInPlay) {
    struct Case {
        const char* why;
        bool restart_waits, menu_match;
        int polls;
        bool esc_seen;
    };
    const Case cases[] = {
        {"in play", false, false, 1, true},
        {"a restart's wait", true, false, 3, false},
        {"a restart's wait in a match from the title menu", true, true, 1, true},
    };
    for (const Case& c : cases) {
        PromptsCleared();
        PromptsForMenuMatch(c.menu_match);
        MatchState s;
        s.restart = KICKOFF_HOME;
        if (c.restart_waits) PromptTaker(s);
        KeyPresses().Take();
        esc_polls = 0;
        PressPause();
        WaitWhilePaused(EscThenP);
        EXPECT_EQ(esc_polls, c.polls) << c.why;
        EXPECT_FALSE(Paused()) << c.why;
        EXPECT_EQ(KeyPresses().Take().Has(KEY_ESC), c.esc_seen) << c.why;
    }
    PromptsForMenuMatch(false);
    PromptsCleared();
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

// The card names the keys it is given, its wrapped rows and its last line too; the pad's
// help button only once there is one. The options' rows follow, rewrapped to the card.
TEST(HelpCard, NamesTheKeysAsBound) {
    const auto said = [](const Bindings& b) {
        std::string text;
        for (const Line& line : HelpCardLines([&](Action a) -> const std::vector<BoundKey>& { return b.keys[a]; })) {
            for (const Span& span : line.spans) text += span.text;
            text += "\n";
        }
        std::string collapsed; // the wrapping and the key column's blanks as one blank
        for (char c : text)
            if (!(c == ' ' || c == '\n') || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += c == '\n' ? ' ' : c;
        return collapsed;
    };
    std::vector<std::string> errors;
    const std::string defaults = said(DefaultBindings(KeysymCode));
    const std::string own = said(ReadBindings("pass = Return\nhelp = F2\npad_help = 5\n", "keys.conf", KeysymCode, errors));
    ASSERT_TRUE(errors.empty());
    for (const char* words : {"Left Right Up Down run with your player", "S pass, or take the player nearest",
                              "tackles; S still passes", "P, Pause pause;", "button 8 pause I J K L player 2",
                              "U pass, O shoot, M hold", "F1, H or Esc: back to the match",
                              "--fullscreen fill the desktop, the picture at the largest whole scale, centred --classic",
                              "--players N 1 (the default) or 2: a second player steers the away team F1, H or Esc"})
        EXPECT_NE(defaults.find(words), std::string::npos) << words << " in: " << defaults;
    for (const char* words : {"Return pass, or take the player nearest", "tackles; Return still passes",
                              "button 8 pause, button 5 help", "F2 this card", "F2 or Esc: back to the match"})
        EXPECT_NE(own.find(words), std::string::npos) << words << " in: " << own;
}

} // namespace
