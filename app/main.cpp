// The game: start-up, the opening whistle, the match until Esc, shutdown.
#include <allegro.h>

#include "app/init.h"
#include "app/sounds.h"
#include "match/play.h"

int main() {
    if (!Init()) return 1; // no "trovak.dat": no window, no sound, no message
    PlaySound(SND_OPENING, 1000);
    Play();
    Exit();
}
END_OF_MAIN()
