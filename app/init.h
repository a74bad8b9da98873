// Start-up and shutdown: Allegro, the assets, the home positions, the timer.
#pragma once
#include <atomic>

struct DATAFILE;
extern DATAFILE* dat;            // "trovak.dat": the sound samples
extern std::atomic<int> ticks;   // counted up every 35 ms by the timer thread

void inc_ticks();
int Init();
[[noreturn]] void Exit();
void LoadHomePositions(const char* path); // "players.txt"
const char* LoadSprites(); // the ball's and players' pictures; the file that failed, or nullptr
void WatchCloseButton(); // the window's close button then ends the match like Esc
