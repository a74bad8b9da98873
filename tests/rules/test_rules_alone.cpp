// The rules (core/, control/, match/) on their own: this binary links football_rules whole
// and nothing of the view, Allegro or the process, so a call from the rules into view/ or
// app/ fails to link it. Its tests drive a match through a platform that draws nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/match.h"
#include "core/platform.h"
#include "match/play.h"
#include "match/step.h"

namespace {

// Keeps the pictures it is handed instead of drawing them; S is pressed on every other
// poll, so that the restarts go on, and Esc once `esc_after` pictures have come.
class KeepingPictures : public Platform {
public:
    std::vector<FramePicture> pictures;
    size_t esc_after = 300;
    int ticks = 0, polls = 0;

    int Ticks() override { return ticks; }
    void SetTicks(int v) override { ticks = v; }
    bool Key(GameKey k) override {
        if (k == GAME_ESC) return pictures.size() >= esc_after;
        return k == GAME_S && polls % 2 == 0;
    }
    void ReleaseKey(GameKey) override {}
    void ClearKeybuf() override {}
    void ReadKey() override { polls++; }
    void Idle(bool) override {
        polls++;
        ticks++;
    }
    void PlaySample(int, int) override {}
    void Picture(const FramePicture& picture) override { pictures.push_back(picture); }
    BITMAP* Screen() override { return nullptr; }
};

bool Same(const FramePicture& a, const FramePicture& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// Every picture a step takes reaches the platform's Picture, in order, and nothing else does.
TEST(RulesAlone, TheDriverHandsEachStepsPictureToThePlatform) {
    KeepingPictures keeping;
    Match m = NewMatch(MatchOptions(), 7);
    std::vector<FramePicture> taken;
    Poll poll;
    for (int steps = 0; steps < 200000 && m.wanted != PollWanted::ENDED; steps++) {
        Step(m, poll);
        for (int i = 0; i < m.happened_count; i++)
            if (m.happened[i].what == Happening::PICTURE) taken.push_back(m.picture);
        TellPlatform(keeping, m);
        if (m.wanted != PollWanted::NONE && m.wanted != PollWanted::ENDED) PollPlatform(keeping, m.wanted, poll);
    }
    ASSERT_EQ(m.wanted, PollWanted::ENDED); // Esc ended it
    ASSERT_GE(taken.size(), keeping.esc_after);
    ASSERT_EQ(keeping.pictures.size(), taken.size());
    for (size_t i = 0; i < taken.size(); i++) ASSERT_TRUE(Same(keeping.pictures[i], taken[i])) << "picture " << i;
    // The ball moved: these are the match's frames, not one picture again and again.
    bool moved = false;
    for (const FramePicture& p : taken) moved = moved || p.ball_x != taken[0].ball_x || p.ball_y != taken[0].ball_y;
    EXPECT_TRUE(moved);
}

// Play on that platform gives the same pictures as the steps driven by hand: a match is
// its seed and its polls, whoever drives it.
TEST(RulesAlone, PlayGivesTheSamePicturesTwice) {
    KeepingPictures first, second;
    Play(first, MatchOptions(), 11);
    Play(second, MatchOptions(), 11);
    ASSERT_GE(first.pictures.size(), first.esc_after);
    ASSERT_EQ(first.pictures.size(), second.pictures.size());
    for (size_t i = 0; i < first.pictures.size(); i++) ASSERT_TRUE(Same(first.pictures[i], second.pictures[i]));
}
