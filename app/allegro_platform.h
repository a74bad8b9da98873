// The game's platform on Allegro: the window, its keys, its mixer and the timer's ticks.
// Called by the game's main (plugs it in) and Init (watches the close button).
#pragma once
#include "core/platform.h"

Platform& GamePlatform();
void WatchCloseButton(); // the window's close button then ends the match like Esc
