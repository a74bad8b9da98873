// The game's platform on Allegro: the window, its keys and the gamepad, its mixer and the
// timer's ticks. Called by the game's main (plugs it in), full time (its wait for a key)
// and by the tests of the pad.
#pragma once
#include "core/platform.h"

Platform& GamePlatform();

// An online match played with rollback (net/rollback_platform.h): the window shows and
// sounds the present match, which PresentPlatform() hears: its pictures, its sounds, the
// prompts of its restarts and won tackles, which go as it resumes. Meanwhile, with
// ShowConfirmedOnly(true), GamePlatform() draws and sounds nothing of the confirmed match:
// it keeps its pictures and sounds for the instant replay, and shows the goal banner, the
// clock and the sidelined marks from its frames, a few ticks behind what the window shows.
Platform& PresentPlatform();
void ShowConfirmedOnly(bool on); // off: the window shows the confirmed match's last picture


// Waits for the next press of a key or of the pad, at most `within_ticks` ticks of the
// timer (a pause does not count); false when the time ran out. A key still held from play
// counts once let go and pressed again. Called at full time.
bool WaitForPress(int within_ticks);
