// The sound samples of "trovak.dat" by object index, the order the asset generator packs
// them in, and the one way the match starts them: written down as what the step did, played
// by whoever drives the match.
#pragma once
#include "core/match.h"

enum SoundObject {
    SND_FIRST_GOAL = 0, // the cheer for the first goal of the match
    SND_GOAL = 1,       // every later goal
    SND_GROAN = 2,      // a failed challenge for the ball
    SND_THROWIN = 3,    // the whistle for a throw-in
    SND_CORNER_A = 4,   // corner, one of two at random
    SND_CORNER_B = 5,
    SND_UNUSED = 6,     // never played; the datafile holds a quiet stand-in
    SND_SHOT = 7,       // a shot struck from the shooting band
    SND_OPENING = 8,    // once, at start-up
    SND_COUNT = 9,      // the objects of the datafile, as the asset generator packs them
    // The opening whistle, two short blasts and a long one, blows full time too.
    SND_FULL_TIME = SND_OPENING,
};

// Pan 128, the sample's own rate, no loop.
inline void PlaySound(Match& m, int obj, int volume) { Tell(m, Happening::SOUND, obj, volume); }
