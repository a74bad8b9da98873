// The samples of trovak.dat: a recipe and a file name for each, in the datafile's object
// order, which is the game's own list of sound objects. Called by the packer (pack.cpp).
#pragma once

#include <string>

#include "core/sounds.h"
#include "tools/assets/synth.h"

struct SampleRecipe {
    SoundObject object; // its index in the datafile
    const char* stem;   // what it is, in its file name
    Wave (*make)();
};

// Every object of the datafile, SAMPLES[n] being object n.
extern const SampleRecipe SAMPLES[SND_COUNT];

// "s<object>_<stem>.wav": the names sort in object order, as the dat tool keeps them.
std::string WavName(const SampleRecipe& s);
