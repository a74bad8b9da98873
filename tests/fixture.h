// Test fixture: Allegro without a display (memory bitmaps only), a fake platform whose
// keys, ticks and sounds the test controls, and small pictures written to a temp folder.
// Included by every unit test (tests/test_*.cpp).
#pragma once
#include <allegro.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/match.h"
#include "core/draw.h"
#include "core/platform.h"
#include "core/state.h"

// The match the unit tests work on, its ball and players under their own names: the rules
// called directly are handed World(), and the tests place and read `mic` and `hraci`.
Match& World();
extern HBall& mic;
extern HPlayer (&hraci)[22];

// The keys the tests hold: World()'s keys, as a set of GameKey values.
class HeldSet {
public:
    void insert(int k) { World().keys |= 1u << k; }
    void erase(int k) { World().keys &= ~(1u << k); }
    size_t count(int k) const { return (World().keys >> k) & 1u; }
    void clear() { World().keys = 0; }
    HeldSet& operator=(std::initializer_list<int> ks) {
        clear();
        for (int k : ks) insert(k);
        return *this;
    }
    HeldSet& operator=(const std::set<int>& ks) {
        clear();
        for (int k : ks) insert(k);
        return *this;
    }
};

class FakePlatform : public Platform {
public:
    int ticks = 0;
    HeldSet keys;                             // GameKey values held
    std::vector<std::pair<int, int>> sounds;  // (object, volume) in order
    std::vector<int> released;                // ReleaseKey calls
    int keybuf_clears = 0, readkeys = 0, idles = 0, shown = 0;
    BITMAP* screen_bmp = nullptr;

    int Ticks() override { return ticks; }
    void SetTicks(int v) override { ticks = v; }
    bool Key(GameKey code) override { return keys.count(code) != 0; }
    void ReleaseKey(GameKey code) override { keys.erase(code); released.push_back(code); }
    void ClearKeybuf() override { keybuf_clears++; }
    void ReadKey() override { readkeys++; }
    void Idle(bool) override { idles++; ticks++; } // each idle poll lets one tick pass
    void PlaySample(int obj, int volume) override { sounds.emplace_back(obj, volume); }
    void Picture(const FramePicture& picture) override { Draw(picture, Screen()); }
    BITMAP* Screen() override { return screen_bmp; }
    void Shown() override { shown++; }
};

// The starting line-up's players set apart over the pitch, both teams, as a match of the
// tests starts from (the fixture's own has them all at one spot); the line-up it replaced
// is returned, to be put back.
struct LineUp;
LineUp SpreadLineUp();

// The fake platform (reset by ResetWorld).
FakePlatform& Fake();
// The platform that the fixture's steps (PerformRestart, PlayWorld, ...) poll and tell: the
// fake unless a test plugs in its own (ResetWorld puts the fake back).
extern Platform* tested_platform;
// The fake platform after World()'s steps have told it what they did, as a match's driver
// tells its platform: the rules called directly write down their sounds, pictures and keys
// let go, and this passes them on.
FakePlatform& Told();
// World()'s generator seeded afresh, and its next draw: srandom and random for the match.
void Seed(unsigned seed);
long NextDraw();

// Everybody as constructed: ball at (0, 0), at rest, frame 0, free (-1); players at (0, 0)
// facing east with home (0, 0). Pictures stay loaded. Also resets the fake platform, the
// keys and the generator, and puts the computer back on the normal level; the rules'
// numbers (World()'s MatchState) stay as they are.
void ResetWorld();
// World() with its rules' numbers as a new match has them, the ball and players left as they stand.
Match& FreshState();

// Loads pictures of the given player size (square) from a fresh temp folder and makes that
// folder the working directory. The ball is 11 x 11. Returns the folder.
std::string UsePictures(int player_size = 30);

// A fresh empty temp folder, removed with everything in it when the tests end.
std::string TempDir();
// Writes the text byte for byte, zeros included.
void WriteFile(const std::string& path, const std::string& text);
// Whether anything (a file, a folder, a link) is at the path.
bool Exists(const std::string& path);

// The first n draws of the match's generator after Seed(seed) (NextDraw()'s after
// Seed(seed)): tests read the draws the match will make from the generator itself.
std::vector<long> Draws(unsigned seed, int n);

// The first seed from 1 up whose first n draws satisfy `want`. A wish no seed up to 10000
// meets (the odds asked for are never below 1 in 200) stops the test with a message.
template <class Want>
unsigned SeedWhere(int n, Want want) {
    const unsigned last = 10000;
    for (unsigned seed = 1; seed <= last; seed++)
        if (want(Draws(seed, n))) return seed;
    throw std::runtime_error("SeedWhere: no seed from 1 to " + std::to_string(last) +
                             " gives " + std::to_string(n) + " draws that fit");
}

// Makes another folder the working directory for its lifetime, then returns.
class InFolder {
public:
    explicit InFolder(const std::string& dir);
    ~InFolder();

private:
    std::string old_;
};

// The ball was launched from (fx, fy) toward (tx, ty): a kick covers the way in 13 steps,
// a shot in 10. Macros, so that a failure names the test's own line.
#define EXPECT_LAUNCHED(fx, fy, tx, ty, steps)                              \
    do {                                                                    \
        EXPECT_DOUBLE_EQ(mic.VX(), ((tx) - (fx)) / (steps));                \
        EXPECT_DOUBLE_EQ(mic.VY(), ((ty) - (fy)) / (steps));                \
    } while (0)
#define EXPECT_KICKED(fx, fy, tx, ty) EXPECT_LAUNCHED(fx, fy, tx, ty, 13.0)
#define EXPECT_SHOT(fx, fy, tx, ty) EXPECT_LAUNCHED(fx, fy, tx, ty, 10.0)
