// Hard stops: Ctrl+C or a kill, and an X server that takes the window away. Watched from
// start-up; the Allegro platform reads the flag at its next poll and Exit ends with it.
#pragma once

struct _XDisplay;

void KeepCrashHandlers();  // before allegro_init: the crash handlers that were there
void CatchHardStops();     // once Allegro is up: our handlers replace Allegro's and Xlib's
void TrackWindowLoss();    // each window opened: its destruction is a hard stop
void ForgetWindow();       // before the game closes its own window to open another
void PollWindowLoss();     // main thread, between polls: has the window been destroyed?
_XDisplay* SecondConnection(); // the game's second X connection (none before the window)
// Where the keys caught on the second connection during a switch go (set by the keys).
void HandCaughtKeys(void (*heard)(bool pressed, int keycode));
bool HardStopRequested();  // a signal came, or the window was destroyed under the game
void HoldHardStops();      // from Exit, first: what comes while the window closes is not a stop
void FinishHardStop();     // from Exit, once Allegro is down: end as the signal asks; else return
