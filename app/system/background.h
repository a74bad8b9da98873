// Allegro's background jobs (reading the window's events and flushing its requests to the
// X server, feeding the sound card) on a thread that sleeps from one 10 ms round to the next.
// Installed by start-up before allegro_init.
#pragma once

// Puts this thread in the place of Allegro's own, which wakes every millisecond only to see
// whether the next 10 ms round is due. Call before allegro_init. False, and Allegro's own
// thread stays, when the Allegro running is not the version the game was built against.
bool UseQuietBackground();
