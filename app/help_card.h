// The help card: a help key (F1 and H unless keys.conf binds others, or the pad's help
// button) shows it over the paused match; a help key or Esc puts it away, and that Esc does
// not end the match. Allegro's keyboard callback records the presses; the pause's wait
// (app/pause.cpp) holds the match while the card shows. Off with --classic.
#pragma once

void PressHelp(); // a help key went down (any thread)
void PressEsc();  // Esc went down (any thread): closes the card if it shows
bool HelpShown(); // takes the presses into account (main thread)

// True while the Esc that closed the card is still held (`esc_down`): the match must not
// take it for the end of the game.
bool EscClosedHelp(bool esc_down);
