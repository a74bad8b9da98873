// Start-up and shutdown: Allegro, the assets, the home positions, the timer.
#pragma once
#include <atomic>

struct DATAFILE;
extern DATAFILE* dat;            // "trovak.dat": the sound samples
extern std::atomic<int> ticks;   // counted up every 35 ms by the timer thread

void inc_ticks();
int Init();
[[noreturn]] void Exit();
