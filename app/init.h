// Start-up and shutdown: Allegro, the assets, the home positions, the timer.
// Called by the game's main; the timer's ticks are read by the Allegro platform.
#pragma once
#include <atomic>

struct DATAFILE;
extern DATAFILE* dat;            // "trovak.dat": the sound samples
extern std::atomic<int> ticks;   // counted up every 35 ms by the timer thread

void inc_ticks();
int Init(); // 0 when start-up failed (the process then ends with status 1), else -1
[[noreturn]] void Exit();
