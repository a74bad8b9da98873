// The game's datafile, "trovak.dat", with its sound samples: loaded once at start-up, and
// the one way its samples are played. Loaded by Init; played by the platform and the
// instant replay.
#pragma once

struct DATAFILE;
extern DATAFILE* dat; // "trovak.dat": the sound samples; nullptr until loaded

// Loads "trovak.dat" from the working folder unless its check finds it damaged (Allegro's
// loader would crash on it); false when it is missing, damaged or cannot be read.
bool LoadDatafile();

// Starts the datafile's sample `obj` (pan 128, its own rate, no loop); a datafile short of
// objects, or with something else than a sample there, stays quiet.
void PlayDatafileSample(int obj, int volume);
