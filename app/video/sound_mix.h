// The clip's sound track: the match's samples mixed where they were played, as the game's
// mixer plays them (pan 128, the sample's own rate, no loop, the volume out of 255 and
// no louder), mono at
// the video's rate. Used by the video export; knows nothing of Allegro.
#pragma once
#include <vector>

#include "app/clip/clip_steps.h"

// A sample's sound: from -1 to 1 at `rate` samples a second.
struct Pcm {
    std::vector<float> wave;
    int rate = 0;
};

// `ticks` ticks of sound at `rate` (samples_per_tick each), each placed sound's sample
// (samples[obj], none when obj is past the end or its wave is empty) resampled to the rate
// and added from its tick on, cut at the clip's end; the sum kept within -1 and 1.
std::vector<float> MixSounds(const std::vector<ClipSound>& sounds, const std::vector<Pcm>& samples, long ticks,
                             int rate, int samples_per_tick);
