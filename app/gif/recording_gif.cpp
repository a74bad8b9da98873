// The GIF of a recording: headless start-up, the match played on a platform that keeps its
// pictures, the clip (whole, or the goals) and the export. Called by the game's main, and
// by the title menu's list of recordings (G) in the running game.
#include "app/gif/recording_gif.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/data_dir.h"
#include "app/gif/gif_export.h"
#include "replay/run_replay.h"
#include "view/headless.h"
#include "view/renderer.h"

namespace {

// The recorded clock as the match takes it: the tick each picture goes on the screen.
class TickCount : public ReplayPace {
public:
    long taken = 0;
    void Wait(long, long now_taken) override { taken = now_taken; }
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "football: %s\n", why.c_str());
    return 1;
}

int Said(std::string& said, const std::string& why) {
    said = why;
    return 1;
}

} // namespace

int RecordingToGif(const Recording& rec, const char* replay_path, const std::string& gif_path, bool goals, bool force) {
    std::string tried;
    if (!EnterDataDir(tried)) return Fail(NoDatafileMessage(tried)); // as the game says it
    if (!StartAllegroHeadless()) return Fail("cannot start Allegro");
    if (const char* missing = LoadMatchData()) return Fail(std::string("cannot load ") + missing);
    const std::string refused = CannotPlay(rec, force);
    if (!refused.empty()) return Fail(std::string(replay_path) + ": " + refused);
    const std::string other = OtherVersion(rec);
    if (!other.empty()) std::fprintf(stderr, "football: %s: %s\n", replay_path, other.c_str());
    std::string said;
    const int status = WriteReplayGif(rec, replay_path, gif_path, goals, said);
    if (!said.empty()) std::fprintf(stderr, "football: %s\n", said.c_str());
    return status;
}

int WriteReplayGif(const Recording& rec, const char* replay_path, const std::string& gif_path, bool goals,
                   std::string& said) {
    said.clear();
    BITMAP* screen_bitmap = create_bitmap_ex(16, 640, 480);
    if (!screen_bitmap) return Said(said, "no memory for the picture");
    TickCount clock;
    std::vector<TimedPicture> pictures; // each as numbers: a long match takes a few MB
    OffscreenOutput drawn(screen_bitmap, [&](long, BITMAP*) { pictures.push_back({LastPicture(), clock.taken}); });
    const ReplayOutcome played = RunReplay(rec, drawn, nullptr, &clock);
    destroy_bitmap(screen_bitmap);

    const std::vector<ClipStep> steps =
        goals ? GoalClips(pictures, played.ticks) : WholeMatch(pictures, played.ticks);
    if (steps.empty())
        return Said(said, std::string(replay_path) + (goals ? ": no goal in the match" : ": no picture in the match") +
                              ", no GIF written");
    std::string error;
    if (!ExportGif(pictures, steps, gif_path, error)) return Said(said, error); // it names the file
    if (played.kind == ReplayOutcome::COMPLETE) return 0;
    said = std::string(replay_path) + ": " + played.message + "; the GIF holds the match up to there";
    return 4;
}
