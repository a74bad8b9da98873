// Seeding the match's generator: each word 16807 times the last, modulo 2^31-1 worked out
// without overflow, then ten rounds thrown away so that close seeds part at once.
#include "core/match_random.h"

#include <algorithm>

void MatchRandom::Seed(uint32_t seed) {
    if (seed == 0) seed = 1; // a zero seed would give zeros for ever
    state[0] = static_cast<int32_t>(seed);
    // The seed taken as a signed 32-bit word: seeds past 2^31 start from a negative one.
    int32_t word = static_cast<int32_t>(seed);
    for (int i = 1; i < kWords; i++) {
        const long long hi = word / 127773, lo = word % 127773;
        long long next = 16807 * lo - 2836 * hi;
        if (next < 0) next += 2147483647;
        word = static_cast<int32_t>(next);
        state[i] = word;
    }
    front = kSeparation;
    rear = 0;
    for (int i = 0; i < kWords * 10; i++) Next();
}

bool MatchRandom::operator==(const MatchRandom& o) const {
    return front == o.front && rear == o.rear && std::equal(state, state + kWords, o.state);
}
