// Start-up and shutdown: Allegro, the assets, the home positions, the timer.
// Called by the game's main; the timer and its ticks are in app/timer.h.
#pragma once

struct DATAFILE;
extern DATAFILE* dat;            // "trovak.dat": the sound samples

int Init(); // 0 when start-up failed (the process then ends with status 1), else -1
[[noreturn]] void Exit();
