// The synthesiser the sample recipes play on: filters, envelopes, a crowd of voices, the
// referee's whistle and the thump of a boot. Called by the recipes in samples.cpp.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tools/assets/numbers.h"

constexpr int RATE = 22050; // samples a second, mono

using Wave = std::vector<double>;

int Samples(double seconds);

// A smooth rise-hold-fall envelope.
double Envelope(double t, double attack, double length, double release);
void Normalise(Wave& w, double peak);
void AddAt(Wave& dst, const Wave& src, double at_seconds, double gain);

// Slow random wobble: a sum of a few sines with random rates and phases.
struct Wobble {
    double f[4], p[4], a[4];
    Wobble(std::mt19937& rng, double fmin, double fmax) {
        std::uniform_real_distribution<double> uf(fmin, fmax), up(0, 2 * PI), ua(0.5, 1.0);
        for (int i = 0; i < 4; ++i) {
            f[i] = uf(rng);
            p[i] = up(rng);
            a[i] = ua(rng);
        }
    }
    double operator()(double t) const { // roughly -1..1
        double s = 0, n = 0;
        for (int i = 0; i < 4; ++i) {
            s += a[i] * std::sin(2 * PI * f[i] * t + p[i]);
            n += a[i];
        }
        return s / n;
    }
};

// Parameters of a crowd: how many voices, their pitch range and its glide, the
// vowel they share, and how the whole swells and dies.
struct CrowdVoice {
    int voices;
    double f_low, f_high;    // starting pitches of the voices
    double glide;            // pitch at the end relative to the start (1 = steady)
    double vowel_f1, vowel_f2, vowel_f3;
    double length, attack, release;
    double noise;            // level of the breathy hiss and the roar under the voices
    double applause;         // density of hand claps, per second
    uint32_t seed;
};

// A crowd shouting one vowel together, over a roar and scattered hand claps.
Wave Crowd(const CrowdVoice& p);
// A referee's pea whistle: a tone near `freq` with the rapid warble of the pea.
Wave Whistle(double length, double freq, uint32_t seed);
// The thump of a boot on the ball: a low drop in pitch with a sharp leathery slap.
Wave Thud();
Wave Silence(double seconds);
