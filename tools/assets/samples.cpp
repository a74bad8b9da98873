// The recipes of the samples of trovak.dat, from the synthesiser's voices, whistles and
// thumps, listed by the game's sound objects. Called by the packer (pack.cpp).
#include "tools/assets/samples.h"

#include <random>

namespace {

// The wave scaled so that its loudest sample reaches `peak`.
Wave Peaked(Wave w, double peak) {
    Normalise(w, peak);
    return w;
}

// The roar for the first goal of the match, long and full.
Wave FirstGoalCheer() {
    return Peaked(Crowd({90, 170, 520, 1.06, 760, 1200, 2600, 2.8, 0.28, 0.9, 0.55, 90, 101}), 0.9);
}

// Every later goal, a little shorter.
Wave GoalCheer() {
    return Peaked(Crowd({70, 180, 500, 1.04, 720, 1150, 2500, 2.1, 0.22, 0.8, 0.55, 70, 202}), 0.88);
}

// The crowd's "ooh" at a failed challenge, falling away.
Wave Groan() {
    return Peaked(Crowd({60, 150, 330, 0.62, 330, 780, 2300, 1.05, 0.1, 0.55, 0.3, 0, 303}), 0.85);
}

// The throw-in whistle, one short blast.
Wave ThrowInWhistle() {
    return Peaked(Whistle(0.4, 3000, 404), 0.8);
}

// A corner, first kind: a whistle, then the crowd murmuring in expectation.
Wave CornerWhistleAndMurmur() {
    Wave murmur = Peaked(Crowd({40, 120, 260, 1.0, 520, 1000, 2400, 1.4, 0.4, 0.6, 0.9, 0, 505}), 1.0);
    // Break the murmur into many small talking voices.
    std::mt19937 rng(55);
    Wobble chatter(rng, 2.0, 6.0);
    for (size_t i = 0; i < murmur.size(); ++i) murmur[i] *= 0.7 + 0.3 * chatter(double(i) / RATE);
    Wave w = Silence(0.0);
    AddAt(w, Whistle(0.32, 3150, 506), 0.0, 1.0);
    AddAt(w, murmur, 0.2, 0.45);
    return Peaked(w, 0.8);
}

// A corner, second kind: two short pips.
Wave CornerDoubleWhistle() {
    Wave w = Silence(0.0);
    AddAt(w, Whistle(0.13, 2900, 606), 0.0, 1.0);
    AddAt(w, Whistle(0.15, 2950, 607), 0.22, 1.0);
    return Peaked(w, 0.8);
}

// A stand-in that the game never plays: a brief, quiet tick.
Wave Unused() {
    Wave w = Silence(0.05);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / RATE;
        w[i] = std::sin(2 * PI * 880 * t) * Envelope(t, 0.005, 0.05, 0.02);
    }
    return Peaked(w, 0.05);
}

// A shot.
Wave Shot() {
    return Peaked(Thud(), 0.9);
}

// The opening whistle: two short blasts and a long one.
Wave OpeningWhistle() {
    Wave w = Silence(0.0);
    AddAt(w, Whistle(0.16, 3000, 801), 0.0, 1.0);
    AddAt(w, Whistle(0.16, 3000, 802), 0.28, 1.0);
    AddAt(w, Whistle(0.95, 3000, 803), 0.56, 1.0);
    return Peaked(w, 0.8);
}
} // namespace

constexpr SampleRecipe SAMPLES[SND_COUNT] = {
    {SND_FIRST_GOAL, "first_goal", FirstGoalCheer},
    {SND_GOAL, "goal", GoalCheer},
    {SND_GROAN, "groan", Groan},
    {SND_THROWIN, "throw_in", ThrowInWhistle},
    {SND_CORNER_A, "corner_murmur", CornerWhistleAndMurmur},
    {SND_CORNER_B, "corner_pips", CornerDoubleWhistle},
    {SND_UNUSED, "unused", Unused},
    {SND_SHOT, "shot", Shot},
    {SND_OPENING, "opening", OpeningWhistle},
};

// A row out of place, or one missing (it would read as object 0), stops the build.
constexpr bool InObjectOrder() {
    for (int i = 0; i < SND_COUNT; ++i)
        if (SAMPLES[i].object != i) return false;
    return true;
}
static_assert(InObjectOrder(), "SAMPLES must list every sound object once, in object order");

std::string WavName(const SampleRecipe& s) {
    return "s" + std::to_string(static_cast<int>(s.object)) + "_" + s.stem + ".wav";
}
