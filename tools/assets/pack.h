// Packing the sounds: every sample written as a WAV file, then all of them packed into
// trovak.dat with Allegro's dat tool and read back as the game reads them. Called by main.
#pragma once

#include <string>

// Writes OUTDIR/wav/*.wav and OUTDIR/trovak.dat; DAT_TOOL is the path of the dat program.
// Needs Allegro installed (main does it) to read the datafile back.
bool MakeSounds(const std::string& outdir, const std::string& dat_tool);
