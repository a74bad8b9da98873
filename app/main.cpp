// The game's process: the command line, start-up, the opening whistle, the match until
// Esc or full time (then the result), shutdown. Called by the system; it plugs the Allegro platform in before anything else.
#include <allegro.h>

#include "app/allegro_platform.h"
#include "app/full_time.h"
#include "app/init.h"
#include "app/options.h"
#include "app/present.h"
#include "core/sounds.h"
#include "match/play.h"

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv); // --help, --version and a bad option end here
    ChooseWindow(options);
    platform = &GamePlatform();
    if (!Init()) return 1; // start-up failed; Init has said why, unless "trovak.dat" is missing
    PlaySound(SND_OPENING, 1000);
    const MatchEnd end = Play(options.match);
    if (end.full_time) FullTime(end);
    Exit();
}
END_OF_MAIN()
