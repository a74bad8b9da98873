// The 35 ms tick counter and the sleeps of the game's waits. Allegro's timer thread counts
// the ticks, its keyboard thread reports keys; the Allegro platform sleeps here between polls.
#pragma once
#include <atomic>

extern std::atomic<int> ticks; // counted up every 35 ms by the timer thread; the match resets it

// Every tick, every key pressed or released, and every WakeWaits() adds one to a wake count.
// A sleeper passes the count it last saw and sleeps until the count moves on, so a tick or a
// key that came between its last look and its sleep is never slept through. Anything that
// should make a waiting match look again (a quit request, the close button, the end of a
// pause) calls WakeWaits() after setting its own flag.
void inc_ticks();                 // Allegro's timer thread, every 35 ms: a tick
void KeyEvent(int scancode);      // Allegro's keyboard thread: a key pressed or released
                                  // (handed on by the window's keyboard callback, ListenToWindow)
void WakeWaits();                 // any thread: the sleeping match looks again

// The wake count now; a sleeper's first `seen`.
unsigned WakeCount();
// Sleeps until the wake count differs from `seen`, at most `timeout_ms` so that a stalled
// timer can never hang the game, and sets `seen` to the count then. False when the safety
// timeout, not a wake, ended the sleep.
bool SleepUntilWoken(unsigned& seen, int timeout_ms = 100);

void StartTimer(); // after install_timer: the 35 ms tick
void StopTimer();  // the tick, and the keys' reports with it
