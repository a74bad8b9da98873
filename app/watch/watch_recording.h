// Watching a recording in the window (`football --replay FILE`): the match as it went, with
// its sounds, at the pace of the recorded clock. P pauses, Right held plays 4 times as
// fast, Down held a quarter as fast, N skips to the last 8 seconds before the next goal,
// Left goes back 5 seconds and Home to the start (also while paused), Esc ends; the match's own keys are not read. Called by main after Init, and by the title
// menu's list of recordings.
#pragma once
#include "replay/format.h"
#include "session/run_replay.h"

// Plays `rec` and ends the game: status 0 at its end, 1 when it cannot be played here
// (other data files without `force`), 4 when it stops early or the match leaves it.
[[noreturn]] void WatchRecording(const Recording& rec, const char* path, bool force);

// Plays `rec` in the window (it can be played: CannotPlay said so) with the REPLAY mark.
// False when Esc ended it; else true with how it went in `outcome`. The ball and the players
// must stand as constructed. With `goals_only` it shows only the 8 seconds before each goal
// and the 2 after it, skipping the rest unseen, and ends after the last goal's.
bool WatchInWindow(const Recording& rec, ReplayOutcome& outcome, bool goals_only = false);
