// The game: start-up, the opening whistle, the match until Esc, shutdown.
#include <allegro.h>

#include "app/allegro_platform.h"
#include "app/init.h"
#include "core/sounds.h"
#include "match/play.h"

int main() {
    platform = &GamePlatform();
    if (!Init()) return 1; // no "trovak.dat": no window, no sound, no message
    PlaySound(SND_OPENING, 1000);
    Play();
    Exit();
}
END_OF_MAIN()
