// The clip of a match chosen from its pictures: the whole match, or the 8 seconds before
// each goal and the 2 after it, one after the other; each picture kept as numbers with the
// tick it went on the screen, and each sound with the tick it was played. Used by the
// exports (app/gif, app/video); knows nothing of Allegro.
#pragma once
#include <vector>

#include "session/run_replay.h"
#include "core/frame_picture.h"

// A picture the match drew, and the match's tick (35 ms) when it was put on the screen.
struct TimedPicture {
    FramePicture picture;
    long tick;
};

// A sample the match played (PlaySound: pan 128, the sample's own rate, no loop) and its tick.
struct TimedSound {
    int obj, volume;
    long tick;
};

// A stretch of the clip: one of the pictures, shown for a number of ticks from the match's
// tick `from`.
struct ClipStep {
    size_t picture;
    long ticks;
    long from;
};

const long kBeforeGoal = kGoalLeadIn; // 8 s
const long kAfterGoal = 57;   // 2 s

// Every picture for as long as it stood, the last until `end_tick`, when the match ended.
std::vector<ClipStep> WholeMatch(const std::vector<TimedPicture>& pictures, long end_tick);
// For each goal (a picture whose score differs from the one before: the goal's restart),
// what stood on the screen from 8 s before it to 2 s after, never twice.
std::vector<ClipStep> GoalClips(const std::vector<TimedPicture>& pictures, long end_tick);

// The ticks the steps last together.
long ClipTicks(const std::vector<ClipStep>& steps);

// A sound placed in the clip: its sample starts `at` ticks into the clip.
struct ClipSound {
    int obj, volume;
    long at;
};
// The sounds played while the clip's steps stood, each at its place in the clip.
std::vector<ClipSound> SoundsInClip(const std::vector<TimedSound>& sounds, const std::vector<ClipStep>& steps);
