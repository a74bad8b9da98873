// An Allegro window that does nothing: the same start-up as the game (16-bit 640x480
// window, keyboard, timer, sound), then it sleeps until Esc. scripts/cpu.sh measures it
// beside the game to show what the match itself costs on top of Allegro's own threads.
//   idle_window                 Allegro's threads as Allegro makes them
//   idle_window --quiet-background  with the game's quieter background thread
//                               (app/system/background.cpp); its window is titled "idle_window_quiet_background"
#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "app/system/background.h"

int main(int argc, char** argv) {
    const bool quiet_background = argc > 1 && std::strcmp(argv[1], "--quiet-background") == 0;
    if (quiet_background) UseQuietBackground();
    if (allegro_init() != 0) {
        std::fprintf(stderr, "idle_window: cannot start Allegro: no X display?\n");
        return 1;
    }
    install_keyboard();
    install_timer();
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) {
        allegro_exit();
        std::fprintf(stderr, "idle_window: cannot open the 640x480 window\n");
        return 1;
    }
    if (quiet_background) set_window_title("idle_window_quiet_background");
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    clear_to_color(screen, makecol(0, 0, 0));
    while (!key[KEY_ESC]) rest(35);
    allegro_exit();
    return 0;
}
END_OF_MAIN()
