// The overlays over the renderer's picture: composed on a copy, never on the frame; each
// kind in its place and nowhere else; nothing at all with --classic; a restart's prompt
// names its taker's key.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/overlays/overlays.h"
#include "app/screen/prompts.h"
#include "core/state.h"
#include "view/renderer.h"

namespace {

// A frame of vertical stripes, so that a shaded or written pixel shows anywhere.
BITMAP* StripedFrame() {
    BITMAP* b = create_bitmap_ex(16, 640, 480);
    for (int x = 0; x < 640; x++) vline(b, x, 0, 479, x % 2 ? makecol16(40, 160, 60) : makecol16(200, 200, 200));
    return b;
}

// The first and last rows in which the two pictures differ; (-1, -1) when none.
std::pair<int, int> ChangedRows(BITMAP* a, BITMAP* b) {
    int first = -1, last = -1;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

void HideAll() {
    for (int k = 0; k < static_cast<int>(Overlay::Count); k++) HideOverlay(static_cast<Overlay>(k));
}

TEST(Overlays, NoneShowingIsTheFrameItself) {
    HideAll();
    BITMAP* frame = StripedFrame();
    EXPECT_FALSE(OverlaysShowing());
    EXPECT_EQ(ComposeOverlays(frame), frame);
    destroy_bitmap(frame);
}

TEST(Overlays, EachKindInItsPlaceOnACopy) {
    struct Case {
        const char* why;
        Overlay kind;
        int top_from, top_to, bottom_from, bottom_to; // where its first and last changed rows may lie
    };
    const Case cases[] = {
        {"the clock: a small box under the score panel", Overlay::Clock, 46, 46, 58, 78},
        {"the goal: a band under the clock box", Overlay::Goal, 62, 66, 66, 128},
        {"full time: the whole picture dimmed", Overlay::FullTime, 0, 0, 479, 479},
        {"a prompt: a band near the bottom", Overlay::Prompt, 380, 440, 440, 460},
        {"the replay's mark: a box in the top-left corner", Overlay::Instant, 0, 12, 12, 40},
        {"the pause: the whole picture dimmed", Overlay::Pause, 0, 0, 479, 479},
        {"the help card: the whole picture dimmed", Overlay::Help, 0, 0, 479, 479},
    };
    BITMAP* frame = StripedFrame();
    BITMAP* before = StripedFrame();
    for (const Case& c : cases) {
        HideAll();
        EXPECT_TRUE(ShowOverlay(c.kind, {Words("Kick-off - press S", Ink::Yellow, 2)})) << c.why;
        EXPECT_FALSE(ShowOverlay(c.kind, {Words("Kick-off - press S", Ink::Yellow, 2)})) << c.why << ": the same again";
        BITMAP* shown = ComposeOverlays(frame);
        ASSERT_NE(shown, frame) << c.why;
        const auto rows = ChangedRows(shown, frame);
        EXPECT_GE(rows.first, c.top_from) << c.why;
        EXPECT_LE(rows.first, c.top_to) << c.why;
        EXPECT_GE(rows.second, c.bottom_from) << c.why;
        EXPECT_LE(rows.second, c.bottom_to) << c.why;
        EXPECT_EQ(ChangedRows(frame, before).first, -1) << c.why << ": the frame itself was drawn on";
    }
    HideAll();
    destroy_bitmap(frame);
    destroy_bitmap(before);
}

// An instant replay shows another moment: the match's goal banner and prompt wait under its
// mark, and come back with the match.
TEST(Overlays, TheReplayHidesTheMatchsOwnWords) {
    HideAll();
    BITMAP* frame = StripedFrame();
    ShowOverlay(Overlay::Goal, {Words("GOAL!", Ink::Yellow, 2)});
    ShowOverlay(Overlay::Prompt, {Words("Kick-off - press S", Ink::Yellow, 2)});
    ShowOverlay(Overlay::Instant, {Words("REPLAY", Ink::Yellow, 2)});
    EXPECT_LE(ChangedRows(ComposeOverlays(frame), frame).second, 40) << "the mark alone";
    HideOverlay(Overlay::Instant);
    EXPECT_GE(ChangedRows(ComposeOverlays(frame), frame).second, 440) << "the prompt again";
    HideAll();
    destroy_bitmap(frame);
}

// The help card over a restart that waits stands clear of its prompt: the prompt's words
// stand whole under the card, or (a card too tall for the room above them) not at all;
// never half covered by the card's edge or dimmed under it.
bool Yellow(int c) { return getr16(c) > 180 && getg16(c) > 180 && getb16(c) < 100; }

TEST(Overlays, TheHelpCardStandsApartFromTheRestartsPrompt) {
    HideAll();
    BITMAP* frame = StripedFrame();
    MatchState s;
    s.restart = KICKOFF_HOME;
    PromptTaker(s);
    BITMAP* alone = create_bitmap_ex(16, 640, 480);
    blit(ComposeOverlays(frame), alone, 0, 0, 0, 0, 640, 480);
    std::vector<std::pair<int, int>> words; // the prompt's yellow pixels
    for (int y = 380; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (Yellow(getpixel(alone, x, y))) words.push_back({x, y});
    ASSERT_GT(words.size(), 100u);
    for (int rows : {4, 20, 40}) { // a short card, one that fits above the prompt, one too tall
        Lines card = {Words("HELP", Ink::Yellow, 2)};
        for (int i = 0; i < rows; i++) card.push_back(Words("a row of the card"));
        ShowOverlay(Overlay::Help, card);
        BITMAP* both = ComposeOverlays(frame);
        size_t same = 0, yellow = 0;
        for (const auto& p : words) {
            same += getpixel(both, p.first, p.second) == getpixel(alone, p.first, p.second);
            yellow += Yellow(getpixel(both, p.first, p.second));
        }
        if (rows <= 20)
            EXPECT_EQ(same, words.size()) << rows << " rows: the prompt's words stand whole";
        else
            EXPECT_EQ(yellow, 0u) << rows << " rows: the prompt waits under the card, unseen";
    }
    destroy_bitmap(alone);
    destroy_bitmap(frame);
    HideAll();
}

TEST(Overlays, ClassicShowsNothing) {
    HideAll();
    ShowOverlay(Overlay::Prompt, {Words("Kick-off - press S")});
    EnableOverlays(false);
    EXPECT_FALSE(OverlaysShowing()) << "turning them off takes away what shows";
    EXPECT_FALSE(ShowOverlay(Overlay::Pause, {Words("PAUSED")}));
    BITMAP* frame = StripedFrame();
    EXPECT_EQ(ComposeOverlays(frame), frame);
    EnableOverlays(true);
    destroy_bitmap(frame);
}

// The overlays that show, drawn on the striped frame, pixel by pixel; then none shows.
std::vector<int> Drawn() {
    BITMAP* b = StripedFrame();
    DrawOverlays(b);
    std::vector<int> px;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) px.push_back(getpixel(b, x, y));
    destroy_bitmap(b);
    HideAll();
    return px;
}

// A prompt that says what waits and names its key.
std::vector<int> PromptPicture(const std::string& what, const std::string& key) {
    HideAll();
    ShowOverlay(Overlay::Prompt, {Line{{{what, Ink::Yellow}, {" - press ", Ink::White}, {key, Ink::Yellow}}, 2}});
    return Drawn();
}

// The prompt of a restart that waits.
std::vector<int> TakerPrompt(int restart) {
    HideAll();
    MatchState s;
    s.restart = restart;
    PromptTaker(s);
    return Drawn();
}

// The goal's banner as the presentation shows it when `home_scores` (or the away team)
// makes it 1 - 0 (0 - 1) in a match of `players`.
std::vector<int> GoalBannerShown(int players, bool home_scores) {
    HideAll();
    PromptsCleared();
    MatchState s;
    s.players = players;
    s.goals_home = home_scores ? 1 : 0;
    s.goals_away = home_scores ? 0 : 1;
    NoteFrame(s, true);
    return Drawn();
}

// The banner as it should read: GOAL!, the score, and who scored.
std::vector<int> GoalBannerSaying(bool home_scores, const std::string& who) {
    HideAll();
    std::vector<Span> goal = {{"GOAL!", Ink::Yellow}, {" ", Ink::White}, {"Home " + std::string(home_scores ? "1" : "0"), Ink::Home, true},
                              {" - ", Ink::White}, {std::string(home_scores ? "0" : "1") + " Away", Ink::Away, true}};
    ShowOverlay(Overlay::Goal, {Line{goal, 2}, Words(who, Ink::White)});
    return Drawn();
}

// With one player "you" are the home team; with two at one keyboard "you" would be both,
// so the banner names the player whose team scored.
TEST(Overlays, TheGoalBannerNamesWhoScored) {
    struct Case {
        int players;
        bool home_scores;
        const char* who;
    };
    const Case cases[] = {
        {1, true, "for you, the home team"},
        {1, false, "for the away team"},
        {2, true, "for player 1, the home team"},
        {2, false, "for player 2, the away team"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoalBannerShown(c.players, c.home_scores), GoalBannerSaying(c.home_scores, c.who))
            << c.players << " player(s), " << c.who;
    EXPECT_NE(GoalBannerSaying(true, "for you, the home team"), GoalBannerSaying(true, "for player 1, the home team"));
    PromptsCleared();
}

// Watching a recording, the REPLAY mark says the speed while Right or Down holds it changed.
TEST(Overlays, TheWatchedRecordingsMarkSaysItsSpeed) {
    const auto mark = [](const char* text) {
        HideAll();
        ShowOverlay(Overlay::Replay, {Words(text, Ink::Yellow)});
        return Drawn();
    };
    const auto shown = [](double speed) {
        HideAll();
        ShowWatchSpeed(speed);
        return Drawn();
    };
    EXPECT_EQ(shown(4.0), mark("REPLAY  4x"));
    EXPECT_EQ(shown(0.25), mark("REPLAY  1/4"));
    EXPECT_EQ(shown(1.0), mark("REPLAY"));
    EXPECT_NE(mark("REPLAY  4x"), mark("REPLAY"));
    EXPECT_NE(mark("REPLAY  1/4"), mark("REPLAY"));
}

TEST(Overlays, TheHomeRestartsNamePlayer1sPassKeyTheAwayOnesPlayer2s) {
    // The away restarts wait for a key only in a two-player match: player 2's pass key, U.
    EXPECT_EQ(TakerPrompt(KICKOFF_HOME), PromptPicture("Kick-off", "S"));
    EXPECT_EQ(TakerPrompt(THROWIN_HOME), PromptPicture("Throw-in", "S"));
    EXPECT_EQ(TakerPrompt(KICKOFF_AWAY), PromptPicture("Kick-off", "U"));
    EXPECT_EQ(TakerPrompt(GOALKICK_AWAY), PromptPicture("Goal kick", "U"));
    EXPECT_EQ(TakerPrompt(CORNER_AWAY), PromptPicture("Corner", "U"));
    EXPECT_EQ(TakerPrompt(THROWIN_AWAY), PromptPicture("Throw-in", "U"));
    EXPECT_NE(PromptPicture("Kick-off", "U"), PromptPicture("Kick-off", "S"));
}

// What the presentation says of the match beside the prompts: the first prompt of a
// two-player match tells player 2 where his man is (a taller band), once; a watched
// recording shows no key prompts; a sidelined man is marked while the rule holds him; the
// score panel's team marks show as a match begins; --classic shows none of them.
TEST(Overlays, ThePresentationTellsWhatTheNewcomerMissed) {
    HideAll();
    PromptsCleared();
    BITMAP* frame = StripedFrame();
    MatchState s;
    s.players = 2;
    s.controlled_away = 11;
    s.restart = KICKOFF_HOME;
    PromptTaker(s);
    const int first_top = ChangedRows(ComposeOverlays(frame), frame).first;
    PromptTaker(s);
    const int later_top = ChangedRows(ComposeOverlays(frame), frame).first;
    EXPECT_LT(first_top, later_top) << "the first prompt has player 2's line above the key";
    PromptsCleared();
    PromptTaker(s);
    EXPECT_EQ(ChangedRows(ComposeOverlays(frame), frame).first, first_top) << "a new match tells him again";

    HideAll();
    KeyPrompts(false);
    PromptTaker(s);
    PromptAnyKey();
    EXPECT_FALSE(OverlayShown(Overlay::Prompt)) << "no prompt while a recording is watched";
    KeyPrompts(true);
    PromptAnyKey();
    EXPECT_TRUE(OverlayShown(Overlay::Prompt));

    HideAll();
    s.blocked = s.controlled;
    NoteFrame(s, false);
    EXPECT_TRUE(OverlayShown(Overlay::Sidelined));
    EXPECT_FALSE(OverlayShown(Overlay::SidelinedAway));
    s.blocked = -1;
    NoteFrame(s, false);
    EXPECT_FALSE(OverlayShown(Overlay::Sidelined)) << "gone once the rule lets him go";

    ShowScoreMarks();
    EXPECT_TRUE(OverlayShown(Overlay::ScoreMarks));
    const auto marks = ChangedRows(ComposeOverlays(frame), frame);
    EXPECT_GE(marks.first, 5);
    EXPECT_LE(marks.second, 22) << "beside the panel's numbers, rows 10 to 17";
    EnableOverlays(false);
    ShowScoreMarks();
    s.blocked = s.controlled;
    NoteFrame(s, false);
    EXPECT_FALSE(OverlaysShowing()) << "--classic";
    EnableOverlays(true);
    PromptsCleared();
    HideAll();
    destroy_bitmap(frame);
}

// Under the menu's cards the welcome match's score panel cannot be read; under the help
// card, which explains it, it can.
TEST(Overlays, TheMenuHidesTheWelcomeMatchsScore) {
    BITMAP* frame = create_bitmap_ex(16, 640, 480);
    clear_to_color(frame, makecol16(255, 255, 255)); // white as the panel's numbers
    const auto brightest = [](BITMAP* pic) {
        int most = 0;
        for (int y = 0; y <= SCORE_PANEL_BOTTOM; y++)
            for (int x = SCORE_PANEL_X; x < 640; x++) most = std::max(most, getr16(getpixel(pic, x, y)));
        return most;
    };
    for (Overlay kind : {Overlay::Menu, Overlay::Help}) {
        HideAll();
        ShowOverlay(kind, {Words("FULL TIME", Ink::Yellow, 2), Words("Home 0 - 6 Away")});
        const int most = brightest(ComposeOverlays(frame));
        if (kind == Overlay::Menu) {
            EXPECT_LT(most, 30) << "the menu's card: the panel dark";
        } else {
            EXPECT_GT(most, 100) << "the help card: the panel dimmed as the rest, still read";
        }
    }
    HideAll();
    destroy_bitmap(frame);
}

// The words of the prompt's band in the picture: white, yellow or a kit's chip, in
// [x0, x1) of the rows from 300 down.
int PromptInk(BITMAP* pic, int x0, int x1, Ink ink) {
    const int want = ink == Ink::Away ? makecol16(36, 84, 214) : ink == Ink::Home ? makecol16(206, 32, 36)
                     : ink == Ink::Yellow ? makecol16(255, 255, 0) : makecol16(255, 255, 255);
    int n = 0;
    for (int y = 300; y < 480; y++)
        for (int x = x0; x < x1; x++) n += getpixel(pic, x, y) == want;
    return n;
}

// The kick-off's prompt of a two-player match and of a newcomer's (the keys that matter)
// as it shows: the top of its band, and no word cut at the picture's edges.
int PromptTop(int players, int restart, bool strip, BITMAP* frame) {
    HideAll();
    PromptsCleared();
    ShowKeyStrip(strip);
    MatchState s;
    s.players = players;
    s.controlled_away = 11;
    s.restart = restart;
    PromptTaker(s);
    ShowKeyStrip(false);
    BITMAP* shown = ComposeOverlays(frame);
    for (Ink ink : {Ink::White, Ink::Yellow, Ink::Away, Ink::Home}) {
        EXPECT_EQ(PromptInk(shown, 0, 8, ink), 0) << players << " players: words at the left edge";
        EXPECT_EQ(PromptInk(shown, 632, 640, ink), 0) << players << " players: words at the right edge";
    }
    if (players == 2 && restart == KICKOFF_HOME) {
        EXPECT_GT(PromptInk(shown, 0, 640, Ink::Away), 100) << "player 2's name on his chip";
    }
    return ChangedRows(shown, frame).first;
}

// Player 2's line under the first prompt is wrapped within the picture, his name seen; a
// newcomer's kick-offs name the keys that matter, one line for each player, and only the
// kick-offs.
TEST(Overlays, TheFirstPromptsAreWrappedWithinThePictureAndNameTheKeys) {
    BITMAP* frame = StripedFrame();
    const int alone = PromptTop(1, KICKOFF_HOME, false, frame);
    const int two = PromptTop(2, KICKOFF_HOME, false, frame);
    EXPECT_LE(two, alone - 2 * 12) << "player 2's line takes two lines: the prompt's band grows by two";
    const int strip = PromptTop(1, KICKOFF_HOME, true, frame);
    EXPECT_LT(strip, alone) << "a newcomer's kick-off names the keys";
    EXPECT_EQ(PromptTop(1, THROWIN_HOME, true, frame), alone) << "a throw-in's prompt does not";
    EXPECT_LT(PromptTop(2, KICKOFF_HOME, true, frame), two - (alone - strip)) << "both players' keys, a line each";
    PromptsCleared();
    HideAll();
    destroy_bitmap(frame);
}

} // namespace
