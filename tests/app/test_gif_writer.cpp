// The GIF writer and its palette: frames, size, delays, the loop and every pixel read back
// with giflib; equal frames make one longer frame; the palette keeps every colour when they
// fit and a near one for each when they do not.
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/gif/gif_palette.h"
#include "app/gif/gif_writer.h"
#include "tests/app/gif_read.h"
#include "tests/fixture.h"

namespace {

const int W = 64, H = 48;

Frame Pattern(int seed) {
    Frame f(W * H);
    for (int i = 0; i < W * H; i++) f[i] = static_cast<unsigned char>((i / W + i % W + seed) % 7);
    return f;
}

TEST(GifWriter, FramesDelaysLoopAndPixelsReadBack) {
    const std::string path = TempDir() + "/clip.gif";
    Frame moved = Pattern(0);
    for (int y = 10; y < 14; y++)
        for (int x = 20; x < 30; x++) moved[y * W + x] = 200; // a small change
    // Frames and delays given; equal neighbours become one frame with the delays summed.
    const std::vector<std::pair<Frame, int>> given = {
        {Pattern(0), 3}, {moved, 4}, {moved, 3}, {Pattern(3), 4}, {Pattern(0), 3}, {Pattern(0), 4}, {Pattern(0), 3}};
    const std::vector<Frame> shown = {Pattern(0), moved, Pattern(3), Pattern(0)};
    const std::vector<int> delays = {3, 7, 4, 10};

    std::vector<Rgb> palette;
    for (int i = 0; i < 255; i++) palette.push_back({static_cast<unsigned char>(i), 0, 0});
    GifWriter gif;
    std::string error;
    ASSERT_TRUE(gif.Open(path, W, H, palette, error)) << error;
    for (const auto& [f, d] : given) ASSERT_TRUE(gif.Add(f.data(), d, error)) << error;
    ASSERT_TRUE(gif.Close(error)) << error;
    EXPECT_EQ(gif.Written(), 4);

    const ReadBack r = Read(path);
    EXPECT_EQ(r.w, W);
    EXPECT_EQ(r.h, H);
    EXPECT_TRUE(r.loops) << "loops for ever";
    EXPECT_EQ(r.delays, delays);
    ASSERT_EQ(r.pictures.size(), shown.size());
    for (size_t k = 0; k < shown.size(); k++) EXPECT_TRUE(r.pictures[k] == shown[k]) << "frame " << k;
}

// Frames of noise and of long runs, large enough for the codes to grow to 12 bits and the
// table to fill and start again many times: every pixel comes back.
TEST(GifWriter, NoiseAndRunsComeBackWhole) {
    const std::string path = TempDir() + "/noise.gif";
    const int w = 640, h = 480;
    std::vector<Frame> frames;
    unsigned seed = 1;
    for (int k = 0; k < 3; k++) {
        Frame f(w * h);
        for (int i = 0; i < w * h; i++) {
            seed = seed * 1103515245 + 12345;
            f[i] = k == 1 ? static_cast<unsigned char>(i / 5000 % 3) : static_cast<unsigned char>((seed >> 16) % (k ? 255 : 4));
        }
        frames.push_back(f);
    }
    std::vector<Rgb> palette(255, Rgb{0, 0, 0});
    GifWriter gif;
    std::string error;
    ASSERT_TRUE(gif.Open(path, w, h, palette, error)) << error;
    for (const Frame& f : frames) ASSERT_TRUE(gif.Add(f.data(), 3, error)) << error;
    ASSERT_TRUE(gif.Close(error)) << error;
    const ReadBack r = Read(path);
    ASSERT_EQ(r.pictures.size(), frames.size());
    for (size_t k = 0; k < frames.size(); k++) EXPECT_TRUE(r.pictures[k] == frames[k]) << "frame " << k;
}

TEST(GifWriter, AFolderThatCannotBeWritten) {
    GifWriter gif;
    std::string error;
    EXPECT_FALSE(gif.Open(TempDir() + "/no/such/folder/clip.gif", W, H, {}, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// A disk that fills up under the GIF (here a limit on the file's size, so that no device is
// written): the message names the file and the system's reason, not giflib's words.
TEST(GifWriter, AFullDiskNamesTheFileAndWhy) {
    const std::string path = TempDir() + "/full.gif";
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int w = 640, h = 480;
    std::vector<Rgb> palette(255, Rgb{0, 0, 0});
    GifWriter gif;
    std::string error;
    bool ok = gif.Open(path, w, h, palette, error);
    unsigned seed = 1;
    for (int k = 0; ok && k < 4; k++) {
        Frame f(w * h);
        for (int i = 0; i < w * h; i++) {
            seed = seed * 1103515245 + 12345;
            f[i] = static_cast<unsigned char>((seed >> 16) % 255);
        }
        ok = gif.Add(f.data(), 3, error);
    }
    if (ok) ok = gif.Close(error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "cannot write " + path + ": File too large");
}

int Distance(Rgb a, Rgb b) { return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b); }

TEST(GifPalette, EveryColourWhenTheyFitANearOneWhenNot) {
    // Few colours: each itself.
    const std::vector<CountedColour> few = {{{1, 2, 3}, 10}, {{255, 255, 0}, 1}, {{0, 0, 0}, 5}};
    const std::vector<Rgb> exact = MakePalette(few, 255);
    ASSERT_EQ(exact.size(), 3u);
    for (const CountedColour& c : few) EXPECT_TRUE(exact[Nearest(exact, c.colour)] == c.colour);

    // 4096 greens of a grass, a million pixels, and a yellow ring and red numbers of a
    // few pixels each: 255 colours, each colour near one, the rare ones as near as the rest.
    std::vector<CountedColour> many;
    for (int g = 0; g < 4096; g++)
        many.push_back({{static_cast<unsigned char>(20 + g % 16), static_cast<unsigned char>(100 + g / 16 % 128),
                         static_cast<unsigned char>(20 + g / 2048 * 8)}, 250});
    many.push_back({{255, 255, 0}, 3});
    many.push_back({{255, 0, 0}, 3});
    const std::vector<Rgb> cut = MakePalette(many, 255);
    EXPECT_EQ(cut.size(), 255u);
    int worst = 0;
    for (const CountedColour& c : many) worst = std::max(worst, Distance(cut[Nearest(cut, c.colour)], c.colour));
    EXPECT_LE(worst, 3 * 8 * 8) << "no colour more than about 8 away in each channel";
    EXPECT_TRUE(cut[Nearest(cut, {255, 255, 0})] == (Rgb{255, 255, 0}));
    EXPECT_TRUE(cut[Nearest(cut, {255, 0, 0})] == (Rgb{255, 0, 0}));
}

} // namespace
