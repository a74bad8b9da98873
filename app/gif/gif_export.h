// The GIF export: a match's pictures, kept as numbers with the tick each went on the screen,
// drawn again by the renderer and written as an animated 640x480 GIF that keeps real time:
// the whole match, or the 8 seconds before each goal and the 2 after it, one after the other.
// Headless: memory bitmaps only. Called by the game's --replay FILE --gif OUT [--goals].
#pragma once
#include <string>
#include <vector>

#include "replay/run_replay.h"
#include "view/frame_picture.h"

// A picture the match drew, and the match's tick (35 ms) when it was put on the screen.
struct TimedPicture {
    FramePicture picture;
    long tick;
};

// A frame of the GIF: one of the pictures, shown for a number of ticks.
struct ClipStep {
    size_t picture;
    long ticks;
};

const long kBeforeGoal = kGoalLeadIn; // 8 s
const long kAfterGoal = 57;   // 2 s

// Every picture for as long as it stood, the last until `end_tick`, when the match ended.
std::vector<ClipStep> WholeMatch(const std::vector<TimedPicture>& pictures, long end_tick);
// For each goal (a picture whose score differs from the one before: the goal's restart),
// what stood on the screen from 8 s before it to 2 s after, never twice.
std::vector<ClipStep> GoalClips(const std::vector<TimedPicture>& pictures, long end_tick);

// The GIF delay, in hundredths of a second, of a frame that stands `ticks` ticks after
// `elapsed` ticks of the GIF: whole hundredths that keep the sum true to 35 ms a tick, so
// single ticks alternate 3 and 4.
int GifDelay(long elapsed, long ticks);

// Draws the steps with the loaded pictures and writes them to `path`, one palette made for
// the colours they hold: written as PATH.part, renamed to `path` when whole. False with a
// one-line reason in `error`; no file is left then.
bool ExportGif(const std::vector<TimedPicture>& pictures, const std::vector<ClipStep>& steps, const std::string& path,
               std::string& error);
