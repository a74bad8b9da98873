// A recording written as a GIF (`football --replay FILE --gif OUT.gif [--goals]`): no window
// and no X display, Allegro with memory bitmaps only, the data files loaded as the game loads
// them, the recording played headless while each picture is kept with its tick, then the
// GIF export (app/gif/gif_export.h). Called by main instead of opening the window.
#pragma once
#include <string>

#include "replay/format.h"

// The process's exit status: 0 when the GIF is written; 1 when nothing could be written (the
// data, a recording that cannot be played here, no goal with `goals`, the file); 4 when the
// recording stops early or the match leaves it: the GIF then holds what was played, and a
// line says where it stopped.
int RecordingToGif(const Recording& rec, const char* replay_path, const std::string& gif_path, bool goals, bool force);

// The GIF alone, with the pictures already loaded and the ball and the players as
// constructed (RecordingToGif's start-up, or the running game's): the recording played headless
// into a memory bitmap and written to `gif_path`. The same status; `said` holds the line to
// say when it is not 0, and also for 4.
int WriteReplayGif(const Recording& rec, const char* replay_path, const std::string& gif_path, bool goals,
                   std::string& said);
