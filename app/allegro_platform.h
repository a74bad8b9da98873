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
