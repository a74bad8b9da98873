// A recording's clip: headless start-up, the match played on a platform that keeps its
// pictures and sounds, the clip (whole, or the goals) and the sink. Called by the game's
// main, and by the title menu's list of recordings (G) in the running game.
#include "app/clip/recording_clip.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "core/data_dir.h"
#include "app/system/datafile.h"
#include "replay/replay_platform.h"
#include "view/headless.h"
#include "view/renderer.h"

namespace {

// The recorded clock as the match takes it: the tick each picture goes on the screen. A
// cancelled clip stops the match at its next poll.
class TickCount : public ReplayPace {
public:
    long taken = 0;
    bool cancelled = false;
    bool Wait(long, long now_taken) override {
        taken = now_taken;
        return !cancelled;
    }
};

// The offscreen output that keeps the sounds too, with the tick they were played at.
class KeepingOutput : public OffscreenOutput {
public:
    KeepingOutput(BITMAP* screen, std::function<void(long, BITMAP*)> shown, const TickCount& clock,
                  std::vector<TimedSound>& sounds)
        : OffscreenOutput(screen, std::move(shown)), clock(clock), sounds(sounds) {}
    void PlaySample(int obj, int volume) override { sounds.push_back({obj, volume, clock.taken}); }

private:
    const TickCount& clock;
    std::vector<TimedSound>& sounds;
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

int RecordingToClip(const Recording& rec, const char* replay_path, const std::string& path, bool goals, bool force,
                    ClipSink& sink) {
    std::string tried;
    if (!EnterDataDir(tried)) return Fail(NoDatafileMessage(tried)); // as the game says it
    if (!StartAllegroHeadless()) return Fail("cannot start Allegro");
    if (const char* missing = LoadMatchData()) return Fail(std::string("cannot load ") + missing);
    LoadDatafile(); // the sounds: a clip without them when it cannot be read
    const std::string refused = CannotPlay(rec, force);
    if (!refused.empty()) return Fail(std::string(replay_path) + ": " + refused);
    const std::string other = OtherVersion(rec);
    if (!other.empty()) std::fprintf(stderr, "football: %s: %s\n", replay_path, other.c_str());
    std::string said;
    const int status = WriteReplayClip(rec, replay_path, path, goals, sink, nullptr, said);
    if (!said.empty()) std::fprintf(stderr, "football: %s\n", said.c_str());
    return status;
}

int WriteReplayClip(const Recording& rec, const char* replay_path, const std::string& path, bool goals,
                    ClipSink& sink, const ClipProgress& progress, std::string& said) {
    said.clear();
    BITMAP* screen_bitmap = create_bitmap_ex(16, 640, 480);
    if (!screen_bitmap) return Said(said, "no memory for the picture");
    TickCount clock;
    PlayedMatch match; // each picture as numbers: a long match takes a few MB
    const size_t frames = rec.frames > 0 ? static_cast<size_t>(rec.frames) : 1;
    KeepingOutput drawn(
        screen_bitmap,
        [&](long n, BITMAP*) {
            match.pictures.push_back({LastPicture(), clock.taken});
            // Every 64th picture the caller may draw its window; a cancel stops the match.
            std::string why;
            if (!clock.cancelled && CancelledAt(progress, "Playing the match", std::min<size_t>(n, frames), frames, 64, why))
                clock.cancelled = true;
        },
        clock, match.sounds);
    const ReplayOutcome played = RunReplay(rec, drawn, nullptr, &clock);
    destroy_bitmap(screen_bitmap);
    if (clock.cancelled) return Said(said, kCancelled);

    const std::vector<ClipStep> steps =
        goals ? GoalClips(match.pictures, played.ticks) : WholeMatch(match.pictures, played.ticks);
    const std::string name = sink.Name();
    if (steps.empty())
        return Said(said, std::string(replay_path) + (goals ? ": no goal in the match" : ": no picture in the match") +
                              ", no " + name + " written");
    std::string error;
    if (!sink.Write(match, steps, path, progress, error)) return Said(said, error); // it names the file
    if (played.kind == ReplayOutcome::COMPLETE) return 0;
    said = std::string(replay_path) + ": " + played.message + "; the " + name + " holds the match up to there";
    return 4;
}
