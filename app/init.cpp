// Start-up and shutdown: Allegro, the sounds, the pictures, the window, the home
// positions and the 35 ms timer; Exit closes the window and ends the process.
// Called by the game's main.
#include "app/init.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/allegro_platform.h"
#include "core/players.h"
#include "view/renderer.h"

DATAFILE* dat = nullptr;
std::atomic<int> ticks{0};

// Runs on Allegro's timer thread: the increment and nothing else.
void inc_ticks() { ticks.fetch_add(1, std::memory_order_relaxed); }
END_OF_FUNCTION(inc_ticks)

// Every failure of start-up takes the same way out: the reason on one line (none for a
// missing datafile, which ends the game silently), then Init returns 0 and main returns 1;
// Allegro's exit handler closes whatever was opened.
static int Fail(const char* why, const char* file = nullptr) {
    if (why && file)
        std::fprintf(stderr, "football: %s %s\n", why, file);
    else if (why)
        std::fprintf(stderr, "football: %s\n", why);
    return 0;
}

int Init() {
    if (allegro_init() != 0) return Fail("cannot start Allegro: no X display?");
    install_keyboard();
    install_timer();
    install_mouse();
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    set_color_depth(16);
    dat = load_datafile("trovak.dat");
    if (!dat) return Fail(nullptr);
    LOCK_VARIABLE(ticks);
    LOCK_FUNCTION(inc_ticks);
    install_int(inc_ticks, 35);
    PALETTE palette;
    pitch = load_bitmap("pitch.pcx", palette);
    if (!pitch) return Fail("cannot load", "pitch.pcx");
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) return Fail("cannot open the 640x480 window");
    WatchCloseButton();
    if (const char* missing = LoadSprites()) return Fail("cannot load", missing);
    LoadHomePositions("players.txt");
    srandom(time(nullptr));
    // Text is drawn with a transparent background (textout_ex with -1).
    return -1;
}

void Exit() {
    set_gfx_mode(GFX_TEXT, 80, 25, 0, 0);
    remove_int(inc_ticks);
    allegro_exit();
    std::exit(0);
}
