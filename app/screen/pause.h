// Pause: P, the Pause key and the pad's Start stop the match and start it again; the
// window losing the focus stops it until the focus comes back. Allegro's callbacks only
// record what happened; the Allegro platform waits here while the match is paused.
#pragma once

void PressPause();  // P, Pause or Start went down (any thread)
void PressEscape(); // Esc went down (any thread): it leaves a paused match where Esc leaves
void FocusLost();   // the window lost the keyboard focus (Allegro's switch-out callback)
void FocusGained(); // and got it back (switch-in)
bool Paused();      // takes the presses recorded so far into account (main thread)

// While Paused: no frame runs and the ticks counted meanwhile are dropped, so the match
// goes on afterwards exactly as if there had been no pause. `serve` is called on every
// poll of the wait (the close button, fullscreen, the pad).
bool WaitWhilePaused(void (*serve)()); // true when it waited

// Keys that act in a pause (Left and Home while watching a recording): when `pressed` says
// one came, the wait returns with the match still paused and the key still to be taken, so
// that the caller acts on it and waits again. nullptr: none.
void PauseYieldsTo(bool (*pressed)());

// Whether losing the focus pauses the match: yes, but in an online match, where the other
// player plays on.
void FocusPauses(bool on);
// While a pause, the help card or the instant replay holds the match (nested: each Hold(true)
// has its Hold(false)); an online match tells the other side that it stands.
void HoldStill(bool on);
bool HeldStill();

// The milliseconds the match stood paused since the last call (main thread): a note for
// the recording.
long TakePausedMilliseconds();
