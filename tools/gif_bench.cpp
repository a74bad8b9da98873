// gif_bench: the GIF export's yardstick. Plays a match headless from a fixed pattern of keys
// (the same every run), keeps its pictures as the game does, and times the export of its
// first SECONDS of play as a GIF, apart from the play itself. Run by scripts/gif_bench.sh:
//   gif_bench DATA_DIR OUT.gif [SECONDS] [SEED]
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/gif/gif_export.h"
#include "core/platform.h"
#include "match/play.h"
#include "view/headless.h"
#include "view/renderer.h"

namespace {

// One tick a poll, keys from an xorshift pattern changed every 7 polls, Esc at the end;
// every picture kept with its tick.
class PatternPlay : public Platform {
public:
    PatternPlay(BITMAP* screen, long last) : screen(screen), last(last) {}
    std::vector<TimedPicture> pictures;
    long taken = 0;
    int Ticks() override { return ticks; }
    void SetTicks(int v) override { ticks = v; }
    bool Key(GameKey k) override { return k == GAME_ESC ? taken >= last : (keys >> k) & 1; }
    void ReleaseKey(GameKey) override {}
    void ClearKeybuf() override {}
    void ReadKey() override {}
    void Idle(bool) override {
        if (++taken % 7 == 0) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            keys = seed & ((1u << GAME_ESC) - 1);
        }
        ticks++;
    }
    void PlaySample(int, int) override {}
    void Picture(const FramePicture& picture) override { Draw(picture, Screen()); }
    BITMAP* Screen() override { return screen; }
    void Shown() override { pictures.push_back({LastPicture(), taken}); }

private:
    BITMAP* screen;
    long last;
    int ticks = 0;
    unsigned seed = 2463534242u, keys = 0;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The processor time of this process so far, user and system: the figure that a busy
// machine does not stretch.
double ProcessorSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gif_bench DATA_DIR OUT.gif [SECONDS] [SEED]\n");
        return 2;
    }
    std::string out = argv[2];
    if (out[0] != '/') out = std::string(getcwd(nullptr, 0)) + "/" + out;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 10;
    const long ticks = static_cast<long>(seconds * 1000 / 35 + 0.999);
    if (!StartAllegroHeadless() || chdir(argv[1]) != 0 || LoadMatchData()) return 1;

    BITMAP* screen_bitmap = create_bitmap(640, 480);
    PatternPlay play(screen_bitmap, ticks);
    auto start = std::chrono::steady_clock::now();
    Play(play, MatchOptions(), argc > 4 ? std::atoi(argv[4]) : 1);
    const double played = Seconds(start);

    start = std::chrono::steady_clock::now();
    const double processor = ProcessorSeconds();
    const std::vector<ClipStep> steps = WholeMatch(play.pictures, play.taken);
    std::string error;
    if (!ExportGif(play.pictures, steps, out, error)) {
        std::fprintf(stderr, "gif_bench: %s\n", error.c_str());
        return 1;
    }
    const double exported = Seconds(start), exported_processor = ProcessorSeconds() - processor;
    std::printf("%.1f s of match (%ld ticks, %zu pictures): played in %.3f s; GIF of %zu frames written in "
                "%.3f s, %.3f s of processor time\n",
                play.taken * 0.035, play.taken, play.pictures.size(), played, steps.size(), exported,
                exported_processor);
    return 0;
}
