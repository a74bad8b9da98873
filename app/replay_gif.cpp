// The GIF of a recording: headless start-up, the match played on a platform that keeps its
// pictures, the clip (whole, or the goals) and the export. Called by the game's main.
#include "app/replay_gif.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/data_dir.h"
#include "app/gif_export.h"
#include "core/players.h"
#include "replay/run_replay.h"
#include "view/pictures.h"
#include "view/renderer.h"

namespace {

// The recorded clock as the match takes it: the tick each picture goes on the screen.
class TickCount : public ReplayPace {
public:
    long taken = 0;
    void Wait(int, long now_taken) override { taken = now_taken; }
};

// Where the replayed match draws: a memory bitmap; each finished picture kept as numbers.
class KeptPictures : public Platform {
public:
    KeptPictures(BITMAP* screen, const TickCount& clock) : screen(screen), clock(clock) {}
    std::vector<TimedPicture> pictures;
    int Ticks() override { return 0; }
    void SetTicks(int) override {}
    bool Key(GameKey) override { return false; }
    void ReleaseKey(GameKey) override {}
    void ClearKeybuf() override {}
    void ReadKey() override {}
    void Idle(bool) override {}
    void PlaySample(int, int) override {}
    BITMAP* Screen() override { return screen; }
    void Shown() override { pictures.push_back({LastPicture(), clock.taken}); }

private:
    BITMAP* screen;
    const TickCount& clock;
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "football: %s\n", why.c_str());
    return 1;
}

} // namespace

int ReplayToGif(const Recording& rec, const char* replay_path, const std::string& gif_path, bool goals, bool force) {
    if (!EnterDataDir()) return Fail("no data folder holds trovak.dat");
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return Fail("cannot start Allegro");
    set_color_depth(16);
    PALETTE palette;
    pitch = LoadPicture("pitch.pcx", palette);
    if (!pitch) return Fail("cannot load pitch.pcx");
    if (const char* missing = LoadSprites()) return Fail(std::string("cannot load ") + missing);
    LoadHomePositions("players.txt");
    const std::string refused = CannotPlay(rec, force);
    if (!refused.empty()) return Fail(std::string(replay_path) + ": " + refused);

    BITMAP* screen_bitmap = create_bitmap(640, 480);
    if (!screen_bitmap) return Fail("no memory for the picture");
    TickCount clock;
    KeptPictures kept(screen_bitmap, clock);
    const ReplayOutcome played = RunReplay(rec, kept, nullptr, &clock);
    destroy_bitmap(screen_bitmap);

    const std::vector<ClipStep> steps =
        goals ? GoalClips(kept.pictures, played.ticks) : WholeMatch(kept.pictures, played.ticks);
    if (steps.empty())
        return Fail(std::string(replay_path) + (goals ? ": no goal in the match" : ": no picture in the match") +
                    ", no GIF written");
    std::string error;
    if (!ExportGif(kept.pictures, steps, gif_path, error)) return Fail(error); // it names the file
    if (played.kind == ReplayOutcome::COMPLETE) return 0;
    std::fprintf(stderr, "football: %s: %s; the GIF holds the match up to there\n", replay_path, played.message.c_str());
    return 4;
}
