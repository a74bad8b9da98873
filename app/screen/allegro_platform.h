// The game's platform on Allegro: the window, its keys and the gamepad, its mixer and the
// timer's ticks. Called by the game's main (plugs it in), full time (its wait for a key)
// and by the tests of the pad.
#pragma once
#include "core/platform.h"

Platform& GamePlatform();


// Waits for the next press of a key or of the pad, at most `within_ticks` ticks of the
// timer (a pause does not count); false when the time ran out. A key still held from play
// counts once let go and pressed again. Called at full time.
bool WaitForPress(int within_ticks);
