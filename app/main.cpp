// The game's process: the command line, keys.conf, start-up, the opening whistle, the
// match until Esc, shutdown. Called by the system; it plugs the Allegro platform in before anything else.
#include <allegro.h>

#include "app/allegro_platform.h"
#include "app/bound_keys.h"
#include "app/init.h"
#include "app/options.h"
#include "app/overlays.h"
#include "app/present.h"
#include "core/sounds.h"
#include "match/play.h"

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv); // --help, --version and a bad option end here
    std::string keys_conf;
    const Bindings keys = ReadKeysConf(keys_conf); // a bad line is said and skipped
    ChooseWindow(options);
    EnableOverlays(!options.classic);
    platform = &GamePlatform();
    if (!Init()) return 1; // start-up failed; Init has said why
    UseBindings(keys, keys_conf);
    PlaySound(SND_OPENING, 1000);
    Play(options.match);
    Exit();
}
END_OF_MAIN()
