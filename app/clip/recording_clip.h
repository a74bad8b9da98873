// A recording written as a clip by an export (`football --replay FILE --gif OUT` or
// `--video OUT`, with --goals only the goals; G in the Replays screen): the recording played
// headless into a memory bitmap while each picture is kept as numbers with its tick and each
// sound with its tick, the clip chosen, then the sink writes it. One path for every export.
#pragma once
#include <string>
#include <vector>

#include "app/clip/clip_progress.h"
#include "app/clip/clip_steps.h"
#include "replay/format.h"

// What the match played: its pictures and sounds, in order.
struct PlayedMatch {
    std::vector<TimedPicture> pictures;
    std::vector<TimedSound> sounds;
};

// Writes a clip of a played match to a file: written beside it as PATH.part and renamed
// when whole, so that no half file is left, cancelled or failed.
class ClipSink {
public:
    virtual ~ClipSink() = default;
    virtual const char* Name() const = 0; // "GIF", "video": in the lines said
    // False with a one-line reason naming the file in `error` (kCancelled when `progress`
    // said so); no file is left then.
    virtual bool Write(const PlayedMatch& match, const std::vector<ClipStep>& steps, const std::string& path,
                       const ClipProgress& progress, std::string& error) = 0;
};

// The process's exit status for the command line: 0 when the clip is written; 1 when
// nothing could be written (the data, a recording that cannot be played here, no goal with
// `goals`, the file); 4 when the recording stops early or the match leaves it: the clip then
// holds what was played, and a line says where it stopped. Starts Allegro headless first.
int RecordingToClip(const Recording& rec, const char* replay_path, const std::string& path, bool goals, bool force,
                    ClipSink& sink);

// The clip alone, with the pictures and samples already loaded and the ball and the
// players as constructed (RecordingToClip's start-up, or the running game's). The same
// status; `said` holds the line to say when it is not 0, and also for 4. `progress` may be
// empty; when it cancels, the status is 1 and nothing is written.
int WriteReplayClip(const Recording& rec, const char* replay_path, const std::string& path, bool goals,
                    ClipSink& sink, const ClipProgress& progress, std::string& said);
