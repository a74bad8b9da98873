// The match's start without a window: Allegro with no display, and the data files of the
// working folder loaded as the game's start-up loads them. Called by the exports (GIF, video),
// football-sim and the GIF benchmark.
#pragma once

bool StartAllegroHeadless(); // Allegro without a display, pictures 16-bit; false when it fails
// The pitch, the ball's and the players' pictures and the home positions ("players.txt"):
// the picture that could not be loaded, or nullptr.
const char* LoadMatchData();
void FreeMatchData(); // the pictures given back
