// The game's platform on Allegro: the window, its keys and the gamepad, its mixer and the
// timer's ticks. Called by the game's main (plugs it in), the instant replay (its sounds)
// and by the tests of the pad.
#pragma once
#include "core/platform.h"

Platform& GamePlatform();

// Starts the datafile's sample `obj` (pan 128, its own rate, no loop); a datafile short of
// objects, or with something else than a sample there, stays quiet. The platform's sounds
// and the instant replay's.
void PlayDatafileSample(int obj, int volume);

// Waits for the next press of a key or of the pad, at most `within_ticks` ticks of the
// timer (a pause does not count); false when the time ran out. A key still held from play
// counts once let go and pressed again. Called at full time.
bool WaitForPress(int within_ticks);
