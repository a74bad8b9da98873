// The full-time screen after a match from the title menu: its card tells the score, each
// goal's minute and side and both teams' figures, fits the picture even after a rout, and
// its choices (watch the goals, play again, menu) answer Up, Down, Enter and Esc.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "app/menu/full_time_screen.h"
#include "app/overlays/overlays.h"

namespace {

// The home goals come first, three minutes apart from minute 2: Figures(2, 1) gives home goals at
// 2 and 5 and an away goal at 8.
MatchFigures Figures(int home_goals, int away_goals) {
    MatchFigures f;
    for (int i = 0; i < home_goals + away_goals; i++) {
        const int team = i < home_goals ? 0 : 1;
        f.goals.push_back({team, 2 + 3 * i, 100L * i + 1});
        f.team[team].goals++;
    }
    // In order, as the first test reads them back: goals, shots, passes, passes that reached a
    // team-mate, tackles won, corners, throw-ins and possession, where 600 against 400 shows as
    // 60% and 40%.
    f.team[0] = {home_goals, 7, 12, 9, 3, 2, 4, 600};
    f.team[1] = {away_goals, 5, 20, 11, 1, 0, 6, 400};
    f.frames = 1000;
    return f;
}

// Joins a line's spans with nothing between them, so a phrase is found even when it is split over
// several spans, but not when it runs over two lines.
std::string Flat(const Lines& lines) {
    std::string all;
    for (const Line& l : lines) {
        for (const Span& s : l.spans) all += s.text;
        all += "\n";
    }
    return all;
}

// The spaces in the expected parts count: they pin the columns of the figures, and the two
// characters before each choice, "> " for the chosen one and blanks for the others. Only the
// presence of each part is checked, not their order.
TEST(FullTimeScreen, TellsTheScoreTheGoalsAndTheFigures) {
    const FullTimeScreen screen(Figures(2, 1), true);
    const std::string text = Flat(screen.Text());
    for (const char* part : {"FULL TIME", "Home 2 - 1 Away", "2' home", "5' home", "8' away",
                             "Goals                      2       1", "Shots                      7       5",
                             "Passes                    12      20", "  reached a team-mate      9      11",
                             "Tackles won                3       1", "Corners                    2       0",
                             "Throw-ins                  4       6", "Possession               60%     40%",
                             "> Watch the goals", "  Play again", "  Menu"})
        EXPECT_NE(text.find(part), std::string::npos) << "no '" << part << "' in\n" << text;
}

TEST(FullTimeScreen, ChoicesAnswerTheKeys) {
    struct Case {
        const char* why;
        int home, away;
        bool can_watch;
        std::vector<int> keys;
        bool done;
        FullTimeChoice chosen;
        bool again = true; // Play again offered (not after an online match)
    };
    // The same keys lead elsewhere when a choice is missing. Down, Enter is Play again with all
    // three offered, but Menu without a recording, where the list starts at Play again, and Menu
    // online, where Play again is left out.
    const Case cases[] = {
        {"Enter watches the goals, chosen as it opens", 1, 0, true, {KEY_ENTER}, true, FullTimeChoice::WatchGoals},
        {"Down, Enter plays again", 1, 0, true, {KEY_DOWN, KEY_ENTER}, true, FullTimeChoice::PlayAgain},
        {"Up from the first is the menu", 1, 0, true, {KEY_UP, KEY_ENTER_PAD}, true, FullTimeChoice::Menu},
        {"Esc is the menu", 1, 0, true, {KEY_DOWN, KEY_ESC}, true, FullTimeChoice::Menu},
        {"no goals: nothing to watch, Enter plays again", 0, 0, true, {KEY_ENTER}, true, FullTimeChoice::PlayAgain},
        {"no recording: nothing to watch", 2, 2, false, {KEY_DOWN, KEY_ENTER}, true, FullTimeChoice::Menu},
        {"other keys do nothing", 1, 0, true, {KEY_S, KEY_LEFT, KEY_SPACE}, false, FullTimeChoice::Menu},
        {"online: the menu after the goals", 1, 0, true, {KEY_DOWN, KEY_ENTER}, true, FullTimeChoice::Menu, false},
        {"online, no goals: Enter is the menu", 0, 0, true, {KEY_ENTER}, true, FullTimeChoice::Menu, false},
    };
    for (const Case& c : cases) {
        FullTimeScreen screen(Figures(c.home, c.away), c.can_watch, c.again);
        bool done = false;
        for (int k : c.keys) {
            // Each key but the last must leave the screen open, so a Down that closed it would
            // fail here.
            ASSERT_FALSE(done) << c.why << ": keys after the screen was done";
            done = screen.Pressed(k);
        }
        EXPECT_EQ(done, c.done) << c.why;
        // A choice means something only once the screen is done; the Menu in the row of other keys
        // merely fills the field.
        if (done) {
            EXPECT_EQ(screen.Chosen(), c.chosen) << c.why;
        }
        const std::string text = Flat(screen.Text());
        // Watching needs both a recording and a goal: 0-0 with a recording and 2-2 without one
        // must both lack the line.
        EXPECT_EQ(text.find("Watch the goals") != std::string::npos, c.can_watch && c.home + c.away > 0) << c.why;
        EXPECT_EQ(text.find("Play again") != std::string::npos, c.again) << c.why;
    }
}

TEST(FullTimeScreen, ARoutStillFitsThePicture) {
    const FullTimeScreen screen(Figures(1, 25), true);
    const Lines lines = screen.Text();
    const std::string text = Flat(lines);
    // 1 + 25 makes 26 goals, so 18 listed leave 8 for the closing words.
    EXPECT_NE(text.find("and 8 more"), std::string::npos) << text; // 18 listed in three lines
    int height = 0, width = 0;
    for (const Line& l : lines) {
        // Each line is followed by a gap of 2 pixels. The last needs none, hence the `height - 2`
        // below, and 12 pixels of padding are added on both sides.
        height += LineHeight(l) + 2;
        width = std::max(width, LineWidth(l));
    }
    EXPECT_LE(height - 2 + 2 * 12, 480) << "the card's lines and padding";
    EXPECT_LE(width + 2 * 12, 640);

    // Drawn as the menu's card over a picture, its last line (the keys, grey) is on it.
    BITMAP* picture = create_bitmap_ex(16, 640, 480);
    ASSERT_NE(picture, nullptr);
    clear_to_color(picture, makecol16(0, 120, 0));
    ShowOverlay(Overlay::Menu, lines);
    DrawOverlays(picture);
    // The overlay is kept outside this test's own variables, so it is taken down again before
    // anything else draws.
    HideOverlay(Overlay::Menu);
    // The card is expected centred from top to bottom: a `height` of 400 makes a card of 422 and a
    // `top` of 29.
    const int top = (480 - (height - 2 + 24)) / 2;
    // Two rows below the card's top is still inside its padding, above the first line of text, so
    // a pixel that is no longer green shows the card's own background.
    EXPECT_NE(getpixel(picture, 320, top + 2), makecol16(0, 120, 0)) << "the card is drawn";
    destroy_bitmap(picture);
}

} // namespace
