// Pictures from files: Allegro's load_bitmap for a picture whose header passed the check
// (core/data_files.h). Called by the sprites, the game's Init and football-sim.
#pragma once

struct BITMAP;
struct RGB;

// nullptr for a picture that is missing, not a regular file, or whose header lies.
BITMAP* LoadPicture(const char* path, RGB* palette);
