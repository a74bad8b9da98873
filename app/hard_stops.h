// Hard stops: Ctrl+C or a kill, and an X server that takes the window away. Watched from
// start-up; the Allegro platform reads the flag at its next poll and Exit ends with it.
#pragma once

void WatchHardStops();     // once Allegro is up: our handlers replace Allegro's and Xlib's
void WatchWindowLoss(); // each window opened: its destruction is a hard stop
void ForgetWindow();       // before the game closes its own window to open another
bool HardStopRequested();  // a signal came, or the window was destroyed under the game
void HoldHardStops();      // from Exit, first: what comes while the window closes is not a stop
void FinishHardStop();     // from Exit, once Allegro is down: end as the signal asks; else return
