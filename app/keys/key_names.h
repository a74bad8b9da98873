// X keysym names, as xev shows them, for keys.conf: the name's keysym (the reader's key
// code) and, once the window is open, the Allegro key code that the keyboard reports for it.
// Used by the bound keys (app/keys/bound_keys.cpp) and --help's default keys (app/command_line/options.cpp).
#pragma once
#include <string>

// The keysym of a name ("s", "S", "Return", "KP_8"), a letter's two cases the same key;
// -1 for a name X does not know. Needs no display.
int KeysymCode(const std::string& name);

// The KEY_ code that Allegro's keyboard gives the key of that keysym on this display's
// keyboard; 0 when no key gives it. After the window has opened.
int KeysymScancode(int keysym);

// The keysym name of the key that gives Allegro's KEY_ code `scancode` on this display's
// keyboard, unshifted ("s", "Return", "KP_8"); "" when none. After the window has opened.
std::string ScancodeKeysymName(int scancode);
