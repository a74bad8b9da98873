// match_bench: what the match as a value costs, with Google Benchmark: one step, one copy of
// the whole match (its size in bytes is the counter "bytes", a watched recording's snapshot's
// "snapshot_bytes"), and eight steps again after a
// snapshot is put back, as a jump back while watching a recording does. Headless, on the
// data folder named first; the rest of the command line is Google Benchmark's:
//   match_bench DATA_DIR [--benchmark_...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

#include "match/step.h"
#include "replay/rewind.h"
#include "view/headless.h"

namespace {

// The keys of poll t: S now and then for the restarts, runs and shots between.
uint32_t PatternKeys(long t) {
    uint32_t keys = 1u << (t / 60 % 2 ? GAME_RIGHT : GAME_UP);
    if (t % 40 < 2) keys |= 1u << GAME_S;
    if (t % 90 == 50) keys |= 1u << GAME_D;
    return keys;
}

// Steps `m` once, its poll (when it asks for one) the next of the pattern.
void StepOnce(Match& m, long& t) {
    Poll poll;
    if (m.wanted != PollWanted::NONE) poll = {PatternKeys(++t), static_cast<int>(t)};
    Step(m, poll);
}

// A match 2,000 steps in, well into play.
Match InPlay(long& t) {
    Match m = NewMatch(MatchOptions(), 1);
    for (int i = 0; i < 2000; i++) StepOnce(m, t);
    return m;
}

void OneStep(benchmark::State& state) {
    long t = 0;
    Match m = InPlay(t);
    for (auto _ : state) {
        StepOnce(m, t);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(OneStep);

void CopyOfTheMatch(benchmark::State& state) {
    long t = 0;
    const Match m = InPlay(t);
    Match copy;
    for (auto _ : state) {
        copy = m;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = sizeof(Match);
    state.counters["snapshot_bytes"] = sizeof(ReplaySnapshot); // the match and the reading position
}
BENCHMARK(CopyOfTheMatch);

void EightStepsAfterRestore(benchmark::State& state) {
    long t = 0;
    const Match kept = InPlay(t);
    const long kept_t = t;
    Match m;
    for (auto _ : state) {
        m = kept;
        t = kept_t;
        for (int i = 0; i < 8; i++) StepOnce(m, t);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(EightStepsAfterRestore);

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: match_bench DATA_DIR [--benchmark_...]\n");
        return 2;
    }
    if (!StartAllegroHeadless() || chdir(argv[1]) != 0 || LoadMatchData()) {
        std::fprintf(stderr, "match_bench: cannot load the match's data from %s\n", argv[1]);
        return 1;
    }
    argv[1] = argv[0];
    int rest = argc - 1;
    benchmark::Initialize(&rest, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
