// The game's platform on Allegro: the window, its keys and the gamepad, its mixer and the
// timer's ticks. Called by the game's main (plugs it in) and by the tests of the pad.
#pragma once
#include "core/platform.h"

Platform& GamePlatform();
