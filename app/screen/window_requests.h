// What the player asks of the window outside the match: the close button, pause, the
// instant replay, the switch between window and fullscreen. Init watches for them once the window is open;
// the Allegro platform serves them between two polls of the match and in its key wait.
#pragma once

void ListenToWindow();        // after the window has opened (and after every switch); watches its loss too
void RequestClose();       // the close button's callback (Allegro's input thread)
bool CloseRequested();     // the close button was pressed
void ServeRequests();      // close ends the game, a switch is made, a pause or a replay waits here
bool IsWindowKey(int scancode); // P, Pause, R, F11, Alt+Enter: never a key of the match's waits
// While a screen of the title menu shows, pause, the help card and the instant replay are
// not asked for: their keys go to the screen. Set by the menu around each screen.
void MenuKeys(bool on);
// Called on every serve of the window's requests, in play and in every wait of the window
// (pause, help card, instant replay): an online match, or a viewer of one, keeps its wire
// going there. Each hook once, a few at most; they stay for the game's life.
void OnEveryServe(void (*hook)());
