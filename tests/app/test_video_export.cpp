// The video export: where the match's sounds fall in a clip, how they are mixed (their rate,
// their volume, the clip's end), and a video of drawn pictures written whole or, cancelled,
// not at all. The decoded video itself is measured by tests/sim/check_video.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/video/video_export.h"
#include "tests/fixture.h"

namespace {

TEST(VideoExport, SoundsInTheClip) {
    // Two spans of a goals' clip: match ticks 100-109 and 500-504, one picture each tick.
    std::vector<ClipStep> steps;
    for (long t = 100; t < 110; t++) steps.push_back({0, 1, t});
    steps.push_back({0, 5, 500}); // a picture that stood 5 ticks
    const std::vector<TimedSound> sounds = {
        {1, 255, 50},  // before the clip: left out
        {2, 255, 100}, // its first tick
        {3, 200, 109}, // the first span's last tick
        {4, 255, 300}, // between the spans: left out
        {5, 100, 503}, // within the picture that stood
        {6, 255, 505}, // after the clip: left out
    };
    const std::vector<ClipSound> placed = SoundsInClip(sounds, steps);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].obj, 2);
    EXPECT_EQ(placed[0].at, 0);
    EXPECT_EQ(placed[1].obj, 3);
    EXPECT_EQ(placed[1].at, 9);
    EXPECT_EQ(placed[1].volume, 200);
    EXPECT_EQ(placed[2].obj, 5);
    EXPECT_EQ(placed[2].at, 13);
    EXPECT_EQ(ClipTicks(steps), 15);
}

TEST(VideoExport, Mixing) {
    // Ticks of 4 output samples at 8 a second; a sample at 4 a second lasts twice as many.
    const std::vector<Pcm> samples = {{{0.5f, 0.5f, 0.5f}, 4}, {{0.25f, 0.75f}, 8}, {}, {{0.25f, 0.75f}, 4}};
    struct Case {
        const char* why;
        std::vector<ClipSound> sounds;
        std::vector<float> want; // 3 ticks: 12 samples
    };
    const Case cases[] = {
        {"none: silence", {}, std::vector<float>(12, 0.0f)},
        {"at its own rate, from its tick", {{1, 255, 1}}, {0, 0, 0, 0, 0.25f, 0.75f, 0, 0, 0, 0, 0, 0}},
        {"half the rate: its 0.75 s in twice as many samples",
         {{0, 255, 0}}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0}},
        {"between two samples: the line between them", {{3, 255, 0}}, {0.25f, 0.5f, 0.75f, 0.75f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"half the volume", {{1, 128, 0}}, {0.25f * 128 / 255, 0.75f * 128 / 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the match's 1000 plays as the mixer's most", {{1, 1000, 0}}, {0.25f, 0.75f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"two at once add up, kept within 1", {{1, 255, 2}, {1, 255, 2}, {0, 255, 2}},
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0.5f, 0.5f}},
        {"cut at the clip's end; an empty or unknown sample is quiet", {{0, 255, 2}, {2, 255, 0}, {9, 255, 0}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> mix = MixSounds(c.sounds, samples, 3, 8, 4);
        ASSERT_EQ(mix.size(), c.want.size()) << c.why;
        for (size_t i = 0; i < mix.size(); i++) EXPECT_NEAR(mix[i], c.want[i], 1e-6) << c.why << ", sample " << i;
    }
}

TEST(VideoExport, WrittenWholeOrNotAtAll) {
    ResetWorld();
    PlayedMatch match;
    for (long t = 0; t < 40; t++) {
        FramePicture p;
        p.view_x = 300 + 2 * static_cast<int>(t);
        p.view_y = 100;
        match.pictures.push_back({p, t});
    }
    match.sounds.push_back({0, 255, 3});
    const std::vector<ClipStep> steps = WholeMatch(match.pictures, 40);
    const std::vector<Pcm> samples = {{std::vector<float>(4000, 0.5f), 22050}};
    const std::string path = TempDir() + "/match.mp4";
    std::string error;
    int asked = 0;
    ASSERT_TRUE(ExportVideo(match, steps, samples, path, [&](const char*, double) { return ++asked > 0; }, error))
        << error;
    EXPECT_TRUE(Exists(path));
    EXPECT_FALSE(Exists(path + ".part"));
    EXPECT_GT(asked, 0) << "the progress is told";

    // Cancelled halfway: nothing left, neither the file nor its part.
    const std::string cancelled = TempDir() + "/cancelled.mp4";
    asked = 0;
    EXPECT_FALSE(ExportVideo(match, steps, samples, cancelled, [&](const char*, double done) { return done < 0.5; },
                             error));
    EXPECT_EQ(error, kCancelled);
    EXPECT_FALSE(Exists(cancelled));
    EXPECT_FALSE(Exists(cancelled + ".part"));

    EXPECT_FALSE(ExportVideo(match, {}, samples, TempDir() + "/empty.mp4", nullptr, error));
    EXPECT_NE(error.find("nothing to export"), std::string::npos);
    EXPECT_FALSE(ExportVideo(match, steps, samples, TempDir() + "/no/folder/x.mp4", nullptr, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
