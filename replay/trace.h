// The trace: what happens in a match as JSON lines (restarts, frames with the match state,
// sounds, key waits, the end), written by a platform that wraps another. football-sim
// writes it for its scripts and recordings, the game for `football --trace FILE`, so that
// a real match can be set beside its replay line for line.
#pragma once
#include <cstdio>
#include <vector>

#include "replay/forwarding_platform.h"

struct Match;

class TraceWriter {
public:
    explicit TraceWriter(std::FILE* out) : out(out) {}
    ~TraceWriter() { Flush(); }
    void Restart(const Match& s, long tick);
    void Frame(long n, long tick, bool out_of_play, const Match& s);
    void Sound(int obj, int vol);
    void ReadKey(long tick);
    void End(const char* reason, long tick);
    void Flush();
    // Nothing is written before the first frame at or after `tick` (0: from the start): a
    // viewer who joined a match in the middle writes the players' trace from there.
    void From(long tick) { from_tick = tick; }

private:
    void State(const Match& s);
    void Text(const char* t);
    void Int(long v);
    void Real(double v);
    void Reserve(size_t n);
    std::FILE* out;
    std::vector<char> buf;
    long from_tick = 0;
};

// Passes everything to `inner` and writes the trace on the way. The trace's tick is the
// number of ticks taken so far: every rise of the clock that a poll finds, counted from
// the value the match last stored.
class TracingPlatform : public ForwardingPlatform {
public:
    TracingPlatform(Platform& inner, TraceWriter& trace) : ForwardingPlatform(inner), trace(trace) {}
    void SetTicks(int v) override {
        inner.SetTicks(v);
        last = v;
    }
    void ReadKey() override;
    void Idle(bool waiting) override;
    void PlaySample(int obj, int volume) override;
    void RestartDone(const Match& s) override;
    void FrameDone(const Match& s, bool out) override;
    long Taken() const { return taken; }
    void End(const char* reason) { trace.End(reason, taken); }

private:
    void Count();
    TraceWriter& trace;
    int last = 0;    // the clock as the match last saw it
    long taken = 0;  // ticks taken
    long frames = 0; // frames run, drawn or not
};
