// Allegro without a display and the match's data loaded from the working folder. Called by
// the GIF export, football-sim and the GIF benchmark.
#include "view/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "core/players.h"
#include "view/pictures.h"
#include "view/renderer.h"
#include "view/sprites.h"

bool StartAllegroHeadless() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(16);
    return true;
}

const char* LoadMatchData() {
    PALETTE palette;
    pitch = LoadPicture("pitch.pcx", palette);
    if (!pitch) return "pitch.pcx";
    if (const char* missing = LoadSprites()) return missing;
    LoadHomePositions("players.txt");
    return nullptr;
}

void FreeMatchData() {
    if (pitch) destroy_bitmap(pitch);
    pitch = nullptr;
    UnloadSprites();
}
