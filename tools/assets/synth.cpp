// The synthesiser the sample recipes play on: filters, envelopes, a crowd of voices, the
// referee's whistle and the thump of a boot. Called by the recipes in samples.cpp.
#include "tools/assets/synth.h"

#include <algorithm>
#include <cmath>

// Builds mono buffers sample by sample, with times in seconds turned into counts by rounding.
// Crowd, Whistle and Thud each seed a generator of their own, pass oscillators and noise through
// Biquad filters and shape the result with envelopes or exponential decays. A filter remembers its
// last two inputs and outputs, so one instance serves one signal, fed in sample order. Random
// draws are taken from the generator in sequence, so adding, removing or reordering one changes
// the sound that a given seed makes.
int Samples(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

namespace {

// A second-order band-pass (constant peak gain) or low-pass filter.
class Biquad {
public:
    // Every coefficient is divided by a0 here, so the filter step needs no division. A larger q
    // narrows the band around f, where the gain stays 1.
    static Biquad BandPass(double f, double q) {
        double w = 2 * PI * f / RATE, al = std::sin(w) / (2 * q), a0 = 1 + al;
        return Biquad(al / a0, 0, -al / a0, -2 * std::cos(w) / a0, (1 - al) / a0);
    }
    static Biquad LowPass(double f, double q) {
        double w = 2 * PI * f / RATE, al = std::sin(w) / (2 * q), cw = std::cos(w), a0 = 1 + al;
        return Biquad((1 - cw) / 2 / a0, (1 - cw) / a0, (1 - cw) / 2 / a0, -2 * cw / a0, (1 - al) / a0);
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be moved before the newer one is overwritten, or both would hold
        // the same sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    Biquad(double b0_, double b1_, double b2_, double a1_, double a2_)
        : b0(b0_), b1(b1_), b2(b2_), a1(a1_), a2(a2_) {}
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A band-limited sawtooth step (polyBLEP), the raw buzz of a voice.
double PolyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt its step per sample. The saw jumps from 1 to -1 at the wrap;
    // within one step of it this returns a correction to subtract. At t = 0 the saw is -1 and the
    // result -1, leaving 0; just below 1 both approach 1, again leaving 0, so the two sides meet.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

} // namespace

double Envelope(double t, double attack, double length, double release) {
    if (t < 0 || t > length) return 0;
    // A zero attack or release makes that end a hard step and avoids dividing by zero.
    double a = attack > 0 ? Clamp01(t / attack) : 1;
    double r = release > 0 ? Clamp01((length - t) / release) : 1;
    a = 0.5 - 0.5 * std::cos(PI * a);
    r = 0.5 - 0.5 * std::cos(PI * r);
    // The two ramps multiply, so when attack and release overlap the envelope stays below 1
    // throughout.
    return a * r;
}

void Normalise(Wave& w, double peak) {
    double m = 0;
    for (double s : w) m = std::max(m, std::fabs(s));
    // An empty or silent wave is left as it is, since there is no peak to divide by.
    if (m <= 0) return;
    for (double& s : w) s *= peak / m;
}

void AddAt(Wave& dst, const Wave& src, double at_seconds, double gain) {
    size_t off = static_cast<size_t>(Samples(at_seconds));
    // The destination grows with silence to fit: 100 samples added at 0.5 s start at 11025 and
    // need a size of 11125. It is never shortened.
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

Wave Crowd(const CrowdVoice& p) {
    std::mt19937 rng(p.seed);
    std::uniform_real_distribution<double> u01(0, 1);
    const int n = Samples(p.length);
    Wave voices(n, 0.0);
    // Every voice a buzzing sawtooth with its own pitch, vibrato, onset and
    // loudness wobble.
    for (int v = 0; v < p.voices; ++v) {
        // Pitches are spread evenly by ratio, not by hertz: between 100 and 400 a draw of 0.5
        // gives 200.
        double f0 = p.f_low * std::pow(p.f_high / p.f_low, u01(rng));
        // Voices enter during the first 80% of the attack and leave during the last 70% of the
        // release, so the crowd does not start or stop as one.
        double start = u01(rng) * p.attack * 0.8;
        double stop = p.length - u01(rng) * p.release * 0.7;
        double vib_rate = 4.5 + u01(rng) * 2.5, vib_depth = 0.008 + u01(rng) * 0.02;
        double level = 0.5 + u01(rng);
        double bright = 0.4 + u01(rng) * 0.6;
        double voice_attack = 0.04 + u01(rng) * 0.12;
        Wobble loud(rng, 0.2, 1.6), drift(rng, 0.1, 0.5);
        double phase = u01(rng), vib_phase = u01(rng) * 2 * PI;
        double local_glide = p.glide * (0.92 + u01(rng) * 0.16);
        Biquad soften = Biquad::LowPass(1800 + 2000 * bright, 0.7);
        for (int i = 0; i < n; ++i) {
            double t = double(i) / RATE;
            // Outside its own span a voice is skipped altogether, so its phase and filter stand
            // still too.
            if (t < start || t > stop) continue;
            double prog = (t - start) / std::max(1e-3, stop - start);
            // The glide is a power of the progress, so pitch moves by equal ratios in equal times;
            // a glide of 0.5 has reached about 0.71 halfway.
            double glide = std::pow(local_glide, prog);
            // Voices rise a little as they come in, as a shout does.
            double onset = 1.0 - 0.12 * std::exp(-(t - start) * 9.0);
            double f = f0 * glide * onset * (1 + vib_depth * std::sin(2 * PI * vib_rate * t + vib_phase)) *
                       (1 + 0.02 * drift(t));
            double dt = f / RATE;
            // The phase is accumulated because the pitch changes at each sample; computing it as f
            // * t would make it jump.
            phase += dt;
            if (phase >= 1) phase -= 1;
            double saw = 2 * phase - 1 - PolyBlep(phase, dt);
            double env = Envelope(t - start, voice_attack, stop - start, 0.25);
            voices[i] += soften(saw) * level * env * (0.65 + 0.35 * loud(t));
        }
    }
    // The shared vowel: three formants in parallel.
    Biquad f1 = Biquad::BandPass(p.vowel_f1, 5), f2 = Biquad::BandPass(p.vowel_f2, 6),
           f3 = Biquad::BandPass(p.vowel_f3, 7);
    Wave out(n, 0.0);
    for (int i = 0; i < n; ++i) {
        double s = voices[i];
        out[i] = f1(s) * 1.0 + f2(s) * 0.7 + f3(s) * 0.3 + s * 0.04;
    }
    // With the voices at peak 1, the levels of roar and claps mean the same however many voices
    // there are.
    Normalise(out, 1.0);
    // The roar under it: noise in a few bands, each breathing on its own.
    {
        std::normal_distribution<double> gauss(0, 1);
        const double centres[4] = {350, 700, 1300, 2600};
        Wave roar(n, 0.0);
        for (double c : centres) {
            // Two equal filters in series cut the noise outside the band more steeply than one.
            Biquad bp = Biquad::BandPass(c, 1.2), bp2 = Biquad::BandPass(c, 1.2);
            Wobble w(rng, 0.3, 3.0);
            double band_level = c < 1000 ? 1.0 : 0.6;
            for (int i = 0; i < n; ++i) {
                double t = double(i) / RATE;
                roar[i] += bp2(bp(gauss(rng))) * band_level * (0.7 + 0.3 * w(t));
            }
        }
        Normalise(roar, 1.0);
        for (int i = 0; i < n; ++i) out[i] += roar[i] * p.noise;
    }
    // Hand claps: short bright bursts scattered through the sound.
    if (p.applause > 0) {
        std::normal_distribution<double> gauss(0, 1);
        Wave claps(n, 0.0);
        int count = static_cast<int>(p.applause * p.length);
        for (int k = 0; k < count; ++k) {
            // A burst lasts 331 samples and starts at least 441 before the end, so it stays within
            // the buffer.
            int at = static_cast<int>(u01(rng) * (n - Samples(0.02)));
            double g = 0.3 + u01(rng);
            Biquad bp = Biquad::BandPass(900 + u01(rng) * 1800, 1.5);
            // The burst decays with a time constant of 3 ms, so by its end at 15 ms it is down to
            // under 1%.
            for (int j = 0; j < Samples(0.015); ++j) claps[at + j] += bp(gauss(rng)) * g * std::exp(-j / (RATE * 0.003));
        }
        Normalise(claps, 1.0);
        for (int i = 0; i < n; ++i) out[i] += claps[i] * 0.35;
    }
    // The swell and fade of the whole crowd.
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // The mix is not normalised again after the layers are added, so its peak can pass 1.
        out[i] *= Envelope(t, p.attack, p.length, p.release);
    }
    return out;
}

Wave Whistle(double length, double freq, uint32_t seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> gauss(0, 1);
    std::uniform_real_distribution<double> u01(0, 1);
    const int n = Samples(length);
    Wave out(n, 0.0);
    Biquad breath = Biquad::BandPass(freq, 6), breath2 = Biquad::BandPass(freq, 6);
    // The low-pass slows the noise down, so the pea's rate drifts instead of jumping at every
    // sample.
    Biquad rumble = Biquad::LowPass(60, 0.7);
    double phase = 0, pea_phase = u01(rng) * 2 * PI;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // The pea spins at a rate that wanders a little around 32 Hz.
        double jitter = rumble(gauss(rng)) * 160;
        pea_phase += 2 * PI * (32 + jitter) / RATE;
        double pea = std::sin(pea_phase);
        // Pitch rises as the blast starts, then warbles with the pea.
        double onset = 1 - 0.06 * std::exp(-t * 40);
        double f = freq * onset * (1 + 0.035 * pea);
        phase += 2 * PI * f / RATE;
        double tone = std::sin(phase) + 0.12 * std::sin(2 * phase + 0.5) + 0.04 * std::sin(3 * phase);
        // Loudness swings between 0.7 and 1 against the pitch: it is lowest when pea is 1 and the
        // tone is highest.
        double am = 1 - 0.3 * (0.5 + 0.5 * pea);
        double hiss = breath2(breath(gauss(rng))) * 0.35;
        out[i] = (tone * am + hiss) * Envelope(t, 0.012, length, 0.035);
    }
    return out;
}

Wave Thud() {
    // The fixed seed makes every call return the same thud.
    std::mt19937 rng(7);
    std::normal_distribution<double> gauss(0, 1);
    const double length = 0.2;
    const int n = Samples(length);
    Wave out(n, 0.0);
    Biquad slap = Biquad::LowPass(2200, 0.8), body = Biquad::BandPass(240, 2.0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / RATE;
        // The pitch falls from 160 Hz towards 55, passing about 94 Hz after 30 ms.
        double f = 55 + 105 * std::exp(-t / 0.03);
        phase += 2 * PI * f / RATE;
        double low = std::sin(phase) * std::exp(-t / 0.055);
        // One noise sample feeds both filters, so slap and knock come from the same burst.
        double noise = gauss(rng);
        double click = slap(noise) * std::exp(-t / 0.004) * 0.9;
        double knock = body(noise) * std::exp(-t / 0.02) * 2.0;
        double fade = Clamp01((length - t) / 0.02);
        // The 1.5 ms rise and the 20 ms fade bring both ends to zero, so the sample neither starts
        // nor stops with a click.
        out[i] = (low + click + knock) * Clamp01(t / 0.0015) * fade;
    }
    return out;
}

Wave Silence(double seconds) { return Wave(Samples(seconds), 0.0); }
