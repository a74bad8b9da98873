// The title menu's rows as a player moves through them: Up and Down move (round the ends),
// Left and Right change the row's value, Enter chooses, Esc quits; and the Length row's steps.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "app/menu/settings.h"
#include "app/menu/title_menu.h"

namespace {

// Each case feeds its keys to a new menu through Pressed, which returns true once a row is chosen,
// then compares the row, the choice and the three settings. Row and chosen are separate because
// they can differ: Down then Esc leaves the marker on Players while the choice is Quit.
TEST(TitleMenu, Keys) {
    struct Case {
        const char* why;
        std::vector<int> keys;
        TitleRow row, chosen; // chosen: Count while the menu stays open
        Level level;
        int minutes, players;
    };
    const auto B = LEVEL_BEGINNER;
    const TitleRow none = TitleRow::Count;
    // The expected values start from MenuDefaults: beginner, 5 minutes, one player. A case spells
    // out all three, so a key that changes the wrong setting fails too. Reaching a row takes one
    // Down per row from Play, or Up round the end: five Ups pass Quit, Keys, Replays and Watch
    // online to land on Join.
    const Case cases[] = {
        {"Play is chosen as it opens", {KEY_ENTER}, TitleRow::Play, TitleRow::Play, B, 5, 1},
        {"the keypad's Enter too", {KEY_ENTER_PAD}, TitleRow::Play, TitleRow::Play, B, 5, 1},
        {"two players", {KEY_DOWN, KEY_RIGHT}, TitleRow::Players, none, B, 5, 2},
        {"and back to one", {KEY_DOWN, KEY_RIGHT, KEY_LEFT}, TitleRow::Players, none, B, 5, 1},
        {"Enter on a value changes it", {KEY_DOWN, KEY_DOWN, KEY_ENTER}, TitleRow::Level, none, LEVEL_EASY, 5, 1},
        {"the level round its end", {KEY_DOWN, KEY_DOWN, KEY_LEFT}, TitleRow::Level, none, LEVEL_NORMAL, 5, 1},
        {"a longer match", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT}, TitleRow::Length, none, B, 20, 1},
        {"a shorter one", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_LEFT}, TitleRow::Length, none, B, 3, 1},
        {"Left and Right leave Play alone", {KEY_LEFT, KEY_RIGHT}, TitleRow::Play, none, B, 5, 1},
        {"Up from Play is Quit", {KEY_UP, KEY_ENTER}, TitleRow::Quit, TitleRow::Quit, B, 5, 1},
        {"Down from Quit is Play", {KEY_UP, KEY_DOWN}, TitleRow::Play, none, B, 5, 1},
        {"Host online, under Length", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, TitleRow::HostOnline,
         TitleRow::HostOnline, B, 5, 1},
        {"Join", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, TitleRow::Join, TitleRow::Join, B, 5, 1},
        {"Left and Right leave Join alone", {KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_RIGHT, KEY_LEFT}, TitleRow::Join,
         none, B, 5, 1},
        {"Watch online, under Join", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER},
         TitleRow::WatchOnline, TitleRow::WatchOnline, B, 5, 1},
        {"Replays", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, TitleRow::Replays,
         TitleRow::Replays, B, 5, 1},
        {"Keys", {KEY_UP, KEY_UP, KEY_ENTER}, TitleRow::Keys, TitleRow::Keys, B, 5, 1},
        {"Esc quits from any row", {KEY_DOWN, KEY_ESC}, TitleRow::Players, TitleRow::Quit, B, 5, 1},
        {"other keys do nothing", {KEY_S, KEY_SPACE}, TitleRow::Play, none, B, 5, 1},
    };
    for (const Case& c : cases) {
        // A menu made anew for each case keeps one case's row and settings out of the next.
        TitleMenu menu(MenuDefaults());
        bool done = false;
        for (int k : c.keys) {
            // Checked before each key, so only the last key of a case may finish the menu; a
            // failure here ends the whole test, not just this case.
            ASSERT_FALSE(done) << c.why << ": keys after the menu was done";
            done = menu.Pressed(k);
        }
        EXPECT_EQ(done, c.chosen != none) << c.why;
        EXPECT_EQ(menu.Row(), c.row) << c.why;
        EXPECT_EQ(menu.Chosen(), c.chosen) << c.why;
        EXPECT_EQ(menu.Settings().level, c.level) << c.why;
        EXPECT_EQ(menu.Settings().minutes, c.minutes) << c.why;
        EXPECT_EQ(menu.Settings().players, c.players) << c.why;
    }
}

TEST(TitleMenu, Lengths) {
    struct Case {
        int from, step, to;
    };
    // A length the row lacks moves to its nearest neighbour in the step's direction: 7 goes up to
    // 10 or down to 5. No limit is stored as 0 but sits after 90, so 1 stepped down wraps to 0,
    // while 1 stepped up gives 3.
    const Case cases[] = {
        {3, 1, 5},   {5, 1, 10},  {45, 1, 90}, {90, 1, 0}, {0, 1, 3},  // no limit after 90, then round again
        {3, -1, 0},  {0, -1, 90}, {10, -1, 5},
        {7, 1, 10},  {7, -1, 5},  {1, -1, 0},  {1, 1, 3},              // lengths from settings.conf the row has not
    };
    for (const Case& c : cases) EXPECT_EQ(NextLength(c.from, c.step), c.to) << c.from << " " << c.step;
    EXPECT_EQ(LengthName(0), "no limit");
    EXPECT_EQ(LengthName(5), "5 minutes");
}

// Takes the first span of each line and skips lines without spans, so the indexes used below count
// only lines that hold text.
std::vector<std::string> Texts(const TitleMenu& menu) {
    std::vector<std::string> texts;
    for (const Line& l : menu.Text())
        if (!l.spans.empty()) texts.push_back(l.spans[0].text);
    return texts;
}

// The card names every row in order, the chosen one marked, with the values.
TEST(TitleMenu, Card) {
    TitleMenu menu(MenuDefaults());
    menu.Pressed(KEY_DOWN);
    const std::vector<std::string> texts = Texts(menu);
    // Two texts come before the ten rows, so the rows are indexes 2 to 11 and the text under them
    // is 12.
    const std::vector<std::string> rows(texts.begin() + 2, texts.begin() + 12);
    const std::vector<std::string> want = {"  Play", "> Players   < 1 >", "  Level     < beginner >",
                                           "  Length    < 5 minutes >", "  Host online", "  Join", "  Watch online",
                                           "  Replays", "  Keys", "  Quit"};
    EXPECT_EQ(rows, want);
}

// Back from a host that played no match, the card says why under the rows, until a key.
TEST(TitleMenu, SaysWhyUnderTheRows) {
    TitleMenu menu(MenuDefaults());
    // Enter on Play makes a choice first, so the check after Reopen shows that the choice was
    // cleared.
    menu.Pressed(KEY_ENTER);
    menu.Reopen("Not hosted: cannot listen on port 27315");
    EXPECT_EQ(menu.Chosen(), TitleRow::Count);
    EXPECT_EQ(Texts(menu).at(12), "Not hosted: cannot listen on port 27315");
    menu.Pressed(KEY_DOWN);
    // The emptied message remains a span with one blank, so Texts still returns it and index 12
    // exists.
    EXPECT_EQ(Texts(menu).at(12), " ");
}

} // namespace
