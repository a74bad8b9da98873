// The integer reader behind "players.txt" and the corner files, the home positions read
// from "players.txt", and the corner set-ups applied by pozice_hracu.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/int_reader.h"
#include "core/players.h"
#include "match/corners.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

const char* const kMissing = nullptr; // a row whose file does not exist

// Writes the text to a fresh folder, or names a file that is not there.
std::string FileWith(const char* text, const char* name = "data.txt") {
    const std::string path = TempDir() + "/" + name;
    if (text) WriteFile(path, text);
    return path;
}

// "x0 y0 x1 y1 ..." for n pairs (10 + k, 500 + k), followed by the tail.
std::string Pairs(int n, const std::string& tail = "") {
    std::string s;
    for (int k = 0; k < n; k++) s += std::to_string(10 + k) + " " + std::to_string(500 + k) + "\n";
    return s + tail;
}

// ---------------------------------------------------------------------------------------
// IntReader

TEST(IntReaderTest, ReadsUntilTheFirstFailureAndNeverAfter) {
    struct Case {
        const char* reason;
        const char* text; // kMissing: no file
        std::vector<int> values;
    };
    const Case cases[] = {
        {"a missing file fails the first read", kMissing, {}},
        {"an empty file", "", {}},
        {"only white space", " \t\n\n  ", {}},
        {"plain values", "10 20", {10, 20}},
        {"signs in front: -20 and +35", "-20 +35", {-20, 35}},
        {"a lone sign followed by a blank fails", "1 - 5", {1}},
        {"a lone sign at the end fails", "7 +", {7}},
        {"two signs fail", "+-5", {}},
        {"the largest value fits", "2147483647", {INT_MAX}},
        {"one more does not", "2147483648 5", {}},
        {"the smallest value fits", "-2147483648", {INT_MIN}},
        {"one less does not", "-2147483649 5", {}},
        {"a value far beyond 64 bits fails too", "123456789012345678901234567890 5", {}},
        {"leading zeros do not overflow", "00000000002147483647", {INT_MAX}},
        {"minus zero is zero", "-0", {0}},
        {"tabs, blanks and line ends in any mix", "1\t2\n3\r\n 4 \t\n\t5\n\n", {1, 2, 3, 4, 5}},
        {"a number glued to text is read, the text fails", "12abc 5", {12}},
        {"the first non-digit ends a number: a sign starts the next", "3-4+5", {3, -4, 5}},
        {"a word in the middle stops everything after it", "1 2 x 3 4", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        IntReader in(FileWith(c.text).c_str());
        std::vector<int> got;
        int v = 0;
        while (got.size() < 50 && in.Read(v)) got.push_back(v);
        EXPECT_EQ(got, c.values);
        v = 4242;
        EXPECT_FALSE(in.Read(v)) << "a failed reader stays failed";
        EXPECT_FALSE(in.Read(v));
        EXPECT_EQ(v, 4242) << "a failed read leaves the variable alone";
    }
}

TEST(IntReaderTest, PositionsAreHeldToAMillionEitherWay) {
    IntReader in(FileWith("0 -640 1000000 1000001 -1000000 -1000001 2147483647 -2147483648 x 5").c_str());
    std::vector<int> got;
    int v = 0;
    while (got.size() < 50 && in.ReadPosition(v)) got.push_back(v);
    EXPECT_EQ(got, (std::vector<int>{0, -640, 1000000, 1000000, -1000000, -1000000, 1000000, -1000000}));
}

// ---------------------------------------------------------------------------------------
// "players.txt": pair k is the home position of player k; a pair counts only whole.

TEST(HomePositionsTest, ReadsWholePairsUpToTheFirstFailure) {
    struct Case {
        const char* reason;
        std::string text; // "\x01" for no file
        std::vector<std::pair<int, int>> homes; // players 0.. in order; the rest keep theirs
    };
    std::vector<std::pair<int, int>> all22;
    for (int k = 0; k < 22; k++) all22.emplace_back(10 + k, 500 + k);
    std::vector<std::pair<int, int>> ten(all22.begin(), all22.begin() + 10);
    const Case cases[] = {
        {"no file: nobody's home changes", "\x01", {}},
        {"ten full pairs: players 0 to 9", Pairs(10), ten},
        {"all 22 pairs", Pairs(22), all22},
        {"more than 22 pairs: the rest is never read", Pairs(25), all22},
        {"text after the 22nd pair is never read", Pairs(22, "the end\n"), all22},
        {"the last pair lacks its y: that player keeps his home", Pairs(10, "77\n"), ten},
        {"100 200 300 then a word: only player 0", "100 200 300 x", {{100, 200}}},
        {"signed values", "-20 +35 +0 -0", {{-20, 35}, {0, 0}}},
        {"a lone sign ends the reading", "1 2 - 3 4", {{1, 2}}},
        {"32-bit limits fit and are held to a million either way, one beyond does not",
         "2147483647 -2147483648 2147483648 5", {{1000000, -1000000}}},
        {"pairs split over lines and tabs, several to a line", "1\n2 3\t4\n\n5\t\t6 7 8",
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {"a number glued to text: x is read, y fails", "12abc 5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ResetWorld();
        HPlayer (&line_up)[22] = StartingLineUp().hraci;
        for (int i = 0; i < 22; i++) line_up[i].SetDefXY(-7000 - i, -8000 - i); // "as they were"
        const std::string path = FileWith(c.text == "\x01" ? kMissing : c.text.c_str(), "players.txt");
        LoadHomePositions(path.c_str());
        for (int i = 0; i < 22; i++) {
            const bool applied = i < static_cast<int>(c.homes.size());
            EXPECT_EQ(line_up[i].GetDefX(), applied ? c.homes[i].first : -7000 - i) << "player " << i;
            EXPECT_EQ(line_up[i].GetDefY(), applied ? c.homes[i].second : -8000 - i) << "player " << i;
            EXPECT_EQ(line_up[i].GetX(), 0) << "only the home is set, the player does not move";
        }
    }
}

// ---------------------------------------------------------------------------------------
// Corner files: 22 player pairs then the ball's; every value applied as soon as it is read.

TEST(CornerFileTest, AppliesEachValueAsReadUpToTheFirstFailure) {
    struct Case {
        const char* reason;
        std::string text;   // "\x01" for no file
        int player_values;  // how many of the 44 player values are applied, in file order
        int ball_x, ball_y; // the ball afterwards; it went out at (1300, 120)
    };
    const Case cases[] = {
        {"no file: everyone stays home and the ball where it went out", "\x01", 0, 1300, 120},
        {"only the 22 player pairs: the ball stays where it went out", Pairs(22), 44, 1300, 120},
        {"23 pairs: players and ball", Pairs(23), 44, 32, 522},
        {"more than 23 pairs: the rest is never read", Pairs(26), 44, 32, 522},
        {"the 6th value is not a number: player 2 gets x, keeps his y, the rest stay",
         "10 500 11 501 12 x 13 502", 5, 1300, 120},
        {"the ball's y missing: its x is still set", Pairs(22, "33"), 44, 33, 120},
        {"a ball at the 32-bit limits is held to a million either way", Pairs(22, "2147483647 -2147483648"), 44,
         1000000, -1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ResetWorld();
        for (int i = 0; i < 22; i++) { // home positions, as the restart cycle leaves them
            hraci[i].SetXY(900 + i, 200 + i);
            hraci[i].GO(3, 0, 0);
        }
        mic.SetReal(1300.25, 120.5, 0, 0);
        mic.SetPlayer(-1);
        const std::string path = FileWith(c.text == "\x01" ? kMissing : c.text.c_str(), "rohdom1.txt");
        pozice_hracu(path.c_str());

        for (int i = 0; i < 22; i++) { // value 2i is player i's x (10 + i), 2i + 1 his y (500 + i)
            EXPECT_EQ(hraci[i].GetX(), 2 * i < c.player_values ? 10 + i : 900 + i) << "player " << i;
            EXPECT_EQ(hraci[i].GetY(), 2 * i + 1 < c.player_values ? 500 + i : 200 + i) << "player " << i;
            EXPECT_EQ(hraci[i].GetGO(), 3) << "the file carries no facings";
        }
        EXPECT_EQ(mic.GetX(), c.ball_x);
        EXPECT_EQ(mic.GetY(), c.ball_y);
        EXPECT_EQ(mic.GetPlayer(), -1);
    }
}

} // namespace
