// The match's own random numbers: the additive feedback generator that glibc's random()
// uses after srandom(seed) (31 words, taps 3 apart, the seed spread by 16807 modulo 2^31-1
// and the first 310 outputs thrown away), so a match seeded with N draws exactly what
// random() drew after srandom(N). A plain value: copying it copies the sequence.
#pragma once
#include <cstdint>

class MatchRandom {
public:
    explicit MatchRandom(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);
    // The next number, 0 to 2^31-1, as random() gives it.
    int32_t Next() {
        const uint32_t val = static_cast<uint32_t>(state[front]) + static_cast<uint32_t>(state[rear]);
        state[front] = static_cast<int32_t>(val);
        front = front + 1 == kWords ? 0 : front + 1;
        rear = rear + 1 == kWords ? 0 : rear + 1;
        return static_cast<int32_t>(val >> 1);
    }
    bool operator==(const MatchRandom& o) const;

private:
    static constexpr int kWords = 31, kSeparation = 3;
    int32_t state[kWords];
    int front = kSeparation, rear = 0; // the two taps: front += rear
};
