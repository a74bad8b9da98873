// Mixing the clip's samples: each resampled by linear interpolation and added at its place.
#include "app/video/sound_mix.h"

#include <algorithm>

std::vector<float> MixSounds(const std::vector<ClipSound>& sounds, const std::vector<Pcm>& samples, long ticks,
                             int rate, int samples_per_tick) {
    std::vector<float> mix(static_cast<size_t>(ticks) * samples_per_tick, 0.0f);
    for (const ClipSound& s : sounds) {
        if (s.obj < 0 || static_cast<size_t>(s.obj) >= samples.size()) continue;
        const Pcm& pcm = samples[s.obj];
        if (pcm.wave.empty() || pcm.rate <= 0) continue;
        const double step = static_cast<double>(pcm.rate) / rate; // source samples an output sample
        const float gain = std::clamp(s.volume, 0, 255) / 255.0f; // the match asks up to 1000: the mixer's most
        const size_t first = static_cast<size_t>(s.at) * samples_per_tick;
        const size_t last = pcm.wave.size() - 1;
        for (size_t i = first; i < mix.size(); i++) {
            const double x = (i - first) * step;
            const size_t k = static_cast<size_t>(x);
            if (k > last) break;
            const double f = x - k;
            const float v = k < last ? static_cast<float>(pcm.wave[k] * (1 - f) + pcm.wave[k + 1] * f) : pcm.wave[k];
            mix[i] += gain * v;
        }
    }
    for (float& v : mix) v = std::clamp(v, -1.0f, 1.0f);
    return mix;
}
