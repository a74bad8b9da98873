// Start-up and shutdown: Allegro, the assets, the home positions, the timer.
// Called by the game's main; the timer and its ticks are in app/system/timer.h.
#pragma once

// 0 when start-up failed (the process then ends with status 1), else -1.
int Init();
// Exit (app/system/exit.h) ends the game: Init registers the recording's finish, the
// full-time flag and the window with it.
