// The GIF export: which pictures make the clip and for how long (the whole match; 8 s before
// each goal and 2 after), delays that keep real time, and a GIF of drawn pictures read back:
// its frames, size, delays, loop, and colours near the renderer's.
#include <gtest/gtest.h>

#include <allegro.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/gif/gif_export.h"
#include "core/players.h"
#include "tests/app/gif_read.h"
#include "tests/fixture.h"
#include "view/renderer.h"

namespace {

// Pictures shown at the given ticks; the score goes up at the pictures listed in `goals`.
std::vector<TimedPicture> Shown(const std::vector<long>& ticks, const std::vector<size_t>& goals = {}) {
    std::vector<TimedPicture> v;
    int score = 0;
    for (size_t i = 0; i < ticks.size(); i++) {
        for (size_t g : goals) score += g == i;
        TimedPicture t{FramePicture(), ticks[i]};
        t.picture.ball_x = static_cast<int>(i);
        t.picture.right_score = score;
        v.push_back(t);
    }
    return v;
}

std::vector<long> EveryTick(long from, long to) {
    std::vector<long> v(to - from);
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST(GifExport, Delays) {
    EXPECT_EQ(GifDelay(0, 1), 3);
    EXPECT_EQ(GifDelay(1, 1), 4);
    EXPECT_EQ(GifDelay(2, 1), 3);
    int sum = 0;
    for (long t = 0; t < 286; t++) sum += GifDelay(t, 1);
    EXPECT_EQ(sum, 1001) << "286 ticks of 35 ms";
    EXPECT_EQ(GifDelay(10, 50), 175) << "a restart's pause of 50 ticks";
}

TEST(GifExport, WholeMatch) {
    // Play, then a restart's picture that stands 50 ticks, then play until the match ends.
    std::vector<long> ticks = EveryTick(0, 11);
    ticks.push_back(60);
    const std::vector<ClipStep> steps = WholeMatch(Shown(ticks), 70);
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[9].ticks, 1);
    EXPECT_EQ(steps[10].ticks, 50);
    EXPECT_EQ(steps[11].ticks, 10) << "the last picture until the match ended";
    EXPECT_TRUE(WholeMatch({}, 0).empty());
}

TEST(GifExport, GoalClips) {
    struct Case {
        const char* why;
        std::vector<size_t> goals; // pictures whose score differs from the one before
        std::vector<std::pair<size_t, size_t>> spans; // pictures shown, each one tick: [first, last)
    };
    const Case cases[] = {
        {"no goal, no clip", {}, {}},
        {"a goal: 8 s before, 2 s after", {1000}, {{1000 - kBeforeGoal, 1000 + kAfterGoal}}},
        {"a goal 3 s into the match: from its start", {100}, {{0, 100 + kAfterGoal}}},
        {"two goals 5 s apart: the second clip goes on from the first", {1000, 1143},
         {{1000 - kBeforeGoal, 1143 + kAfterGoal}}},
        {"two goals far apart", {500, 1500}, {{500 - kBeforeGoal, 500 + kAfterGoal}, {1500 - kBeforeGoal, 1500 + kAfterGoal}}},
        {"a goal at the very end: what there is", {1990}, {{1990 - kBeforeGoal, 2000}}},
    };
    for (const Case& c : cases) {
        const std::vector<ClipStep> steps = GoalClips(Shown(EveryTick(0, 2000), c.goals), 2000);
        std::vector<ClipStep> want;
        for (const auto& [first, last] : c.spans)
            for (size_t i = first; i < last; i++) want.push_back({i, 1, static_cast<long>(i)}); // picture i stood at tick i
        ASSERT_EQ(steps.size(), want.size()) << c.why;
        for (size_t i = 0; i < want.size(); i++) {
            EXPECT_EQ(steps[i].picture, want[i].picture) << c.why << ", step " << i;
            EXPECT_EQ(steps[i].ticks, 1) << c.why;
            EXPECT_EQ(steps[i].from, want[i].from) << c.why << ", step " << i;
        }
    }
    // A picture that stands across the clip's start counts from there.
    const std::vector<ClipStep> held = GoalClips(Shown({0, 1000, 1001}, {2}), 1100);
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].ticks, 1000 - (1001 - kBeforeGoal));
    EXPECT_EQ(held[0].from, 1001 - kBeforeGoal);
}

// Pictures of a short stretch of play drawn with the fixture's pictures: the ball and a
// player running east, a picture standing for a restart's 50 ticks.
TEST(GifExport, ReadBack) {
    ResetWorld();
    std::vector<TimedPicture> pictures;
    for (int i = 0; i < 12; i++) {
        FramePicture p;
        p.view_x = 300 + 2 * i;
        p.view_y = 100;
        p.ball_x = 650 + 2 * i;
        p.ball_y = 330;
        for (auto& f : p.players) f = {-5000, -5000, 0};
        p.players[9] = {640 + 2 * i, 320, 0};
        p.highlight = 9;
        pictures.push_back({p, i < 11 ? i : 60});
    }
    const std::string path = TempDir() + "/match.gif";
    std::string error;
    const std::vector<ClipStep> steps = WholeMatch(pictures, 61);
    ASSERT_TRUE(ExportGif(pictures, steps, path, error)) << error;

    const ReadBack r = Read(path);
    EXPECT_EQ(r.w, 640);
    EXPECT_EQ(r.h, 480);
    EXPECT_TRUE(r.loops);
    const std::vector<int> delays = {3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 175, 3};
    EXPECT_EQ(r.delays, delays);
    ASSERT_EQ(r.pictures.size(), 12u);

    // The last frame as the viewer shows it, against the renderer's picture: near in colour.
    BITMAP* drawn = create_bitmap_ex(16, 640, 480);
    DrawPicture(pictures.back().picture, drawn);
    long off = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const int c = getpixel(drawn, x, y);
            const GifColorType& g = r.palette[r.pictures.back()[y * 640 + x]];
            off += std::abs(g.Red - getr16(c)) + std::abs(g.Green - getg16(c)) + std::abs(g.Blue - getb16(c));
        }
    destroy_bitmap(drawn);
    // The fixture's pitch holds tens of thousands of colours (a gradient of every red and
    // green), the worst case for 255; the game's own pictures hold a few hundred.
    EXPECT_LT(off / (640 * 480), 30) << "mean colour error per pixel, all three channels";
}

TEST(GifExport, NothingToExportOrNowhereToWrite) {
    std::string error;
    EXPECT_FALSE(ExportGif({}, {}, TempDir() + "/empty.gif", error));
    EXPECT_NE(error.find("nothing to export"), std::string::npos);
    const std::vector<TimedPicture> one = Shown({0});
    EXPECT_FALSE(ExportGif(one, WholeMatch(one, 1), TempDir() + "/no/folder/x.gif", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
