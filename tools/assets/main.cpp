// make_assets OUTDIR [DAT_TOOL]: draws every picture and synthesises every sound the game
// loads, into OUTDIR. Run by the build (the assets target) into build/data.
//
//   pitch.pcx    1360 x 720: the 1280 x 640 field with a 40-pixel margin all round
//   ball.pcx     two 11 x 11 frames side by side on the mask colour
//   player0.pcx  the home figure (red), 28 x 28, facing east
//   player1.pcx  the away figure (blue), 28 x 28, facing east
//   trovak.dat   the nine sound samples, packed with Allegro's dat tool from the
//                WAV files written to OUTDIR/wav/
//   icons/       the desktop's icon: football.svg and football-48.png (64, 128, 256)
//
// DAT_TOOL is the path of Allegro's dat program; without it "dat" is looked up on the
// PATH. `make_assets --window-icon FILE.xpm` writes the window's icon as XPM source and
// `make_assets --window-icon-argb FILE.h` as ARGB arrays of several sizes, which the game
// compiles in. Everything is deterministic: the same source gives the same files.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/assets/icon.h"
#include "tools/assets/image_files.h"
#include "tools/assets/pack.h"
#include "tools/assets/pitch.h"
#include "tools/assets/sprites.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--window-icon") return WriteWindowIcon(argv[2]) ? 0 : 1;
    if (argc == 3 && std::string(argv[1]) == "--window-icon-argb") return WriteWindowIconArgb(argv[2]) ? 0 : 1;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_assets OUTDIR [DAT_TOOL]\n       make_assets --window-icon FILE.xpm\n"
                             "       make_assets --window-icon-argb FILE.h\n");
        return 2;
    }
    const std::string outdir = argv[1];
    const std::string dat_tool = argc == 3 ? argv[2] : "dat";
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "make_assets: cannot start Allegro\n");
        return 1;
    }
    set_color_depth(24);
    set_color_conversion(COLORCONV_NONE);
    if (!MakeDir(outdir)) return 1;

    bool ok = SavePcx(MakePitch(), outdir + "/pitch.pcx") && SavePcx(MakeBall(), outdir + "/ball.pcx") &&
              SavePcx(MakePlayer(HOME_KIT), outdir + "/player0.pcx") &&
              SavePcx(MakePlayer(AWAY_KIT), outdir + "/player1.pcx") && MakeSounds(outdir, dat_tool) &&
              MakeDir(outdir + "/icons") && WriteIcons(outdir + "/icons");
    return ok ? 0 : 1;
}
