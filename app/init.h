// Start-up and shutdown: Allegro, the assets, the home positions, the timer.
// Called by the game's main; the timer and its ticks are in app/system/timer.h.
#pragma once

struct DATAFILE;
extern DATAFILE* dat;            // "trovak.dat": the sound samples

// 0 when start-up failed (the process then ends with status 1), else -1. `seed` seeds the
// random generator, chosen by main (the start time) or taken from a recording.
int Init(unsigned seed);
// Finishes the recording, closes the window and ends the process with `status`.
[[noreturn]] void Exit(int status = 0);
