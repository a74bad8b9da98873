// The trace's JSON lines, composed in a buffer and written in large blocks, and the
// platform that writes them as the match runs. Used by football-sim and the game's --trace.
#include "replay/trace.h"

#include <charconv>
#include <cstring>

#include "core/players.h"
#include "core/match.h"

// Adds to `taken` only what the clock rose since it was last seen. A clock that fell adds nothing
// and becomes the new base: with `last` at 100, readings of 103, 50 and 52 add 3, 0 and 2.
// SetTicks moves `last` as well, so a value the match stores is never counted as time passed.
void TracingPlatform::Count() {
    const int now = inner.Ticks();
    if (now > last) taken += static_cast<long>(now) - last;
    last = now;
}

// A wait that stops the run (football-sim's script running out) has still taken the
// ticks it took.
void TracingPlatform::Idle(bool waiting) {
    inner.Idle(waiting);
    Count();
}

void TracingPlatform::ReadKey() {
    inner.ReadKey();
    Count();
    // The ticks of a stopped wait stay counted, but it gets no line, since no key was read.
    if (inner.Stopped() != Stop::NONE) return;
    trace.ReadKey(taken);
}

void TracingPlatform::PlaySample(int obj, int volume) {
    trace.Sound(obj, volume);
    inner.PlaySample(obj, volume);
}

void TracingPlatform::RestartDone(const Match& s) {
    trace.Restart(s, taken);
    inner.RestartDone(s);
}

void TracingPlatform::FrameDone(const Match& s, bool out) {
    trace.Frame(++frames, taken, out, s);
    inner.FrameDone(s, out);
}

// The trace: one JSON object a line, composed in a buffer and written in large blocks.

void TraceWriter::Reserve(size_t n) {
    // `n` is the caller's upper estimate of its line. With 64000 bytes held, 2048 more would pass
    // 65536, so they are written first; 64 more would not.
    if (buf.size() + n > (1 << 16)) Flush();
}

// The destructor calls this too, so `out` must stay open as long as anything is buffered.
void TraceWriter::Flush() {
    if (!buf.empty()) std::fwrite(buf.data(), 1, buf.size(), out);
    buf.clear();
}

// Copies the bytes as they are, with no JSON escaping, so End's `reason` must not need any.
void TraceWriter::Text(const char* t) { buf.insert(buf.end(), t, t + std::strlen(t)); }

void TraceWriter::Int(long v) {
    char tmp[24];
    // to_chars writes no terminating zero; `res.ptr` marks the end of the digits.
    const auto res = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf.insert(buf.end(), tmp, res.ptr);
}

void TraceWriter::Real(double v) {
    char tmp[40];
    // 17 significant digits bring back the same double when read, so positions that differ in
    // their last bit differ in the trace: 0.1 is written 0.10000000000000001.
    const int n = std::snprintf(tmp, sizeof tmp, "%.17g", v);
    buf.insert(buf.end(), tmp, tmp + n);
}

void TraceWriter::State(const Match& s) {
    Text("{\"restart\":"); Int(s.restart);
    Text(",\"goals_home\":"); Int(s.goals_home);
    Text(",\"goals_away\":"); Int(s.goals_away);
    Text(",\"controlled\":"); Int(s.controlled);
    if (s.players == 2) { Text(",\"controlled_away\":"); Int(s.controlled_away); }
    Text(",\"blocked\":"); Int(s.blocked);
    Text(",\"last_team\":"); Int(s.last_team);
    Text(",\"cooldown\":"); Int(s.cooldown);
    Text(",\"shooting_team\":"); Int(s.shooting_team);
    Text(",\"out_pos\":"); Int(s.out_pos);
    Text(",\"out_line\":"); Int(s.out_line);
    Text(",\"ball\":{\"x\":"); Real(s.mic.RealX());
    Text(",\"y\":"); Real(s.mic.RealY());
    Text(",\"vx\":"); Real(s.mic.VX());
    Text(",\"vy\":"); Real(s.mic.VY());
    Text(",\"frame\":"); Int(s.mic.Frame());
    Text(",\"holder\":"); Int(s.mic.GetPlayer());
    Text("},\"players\":[");
    for (int i = 0; i < 22; i++) {
        Text(i ? ",[" : "[");
        Int(s.hraci[i].GetX()); Text(",");
        Int(s.hraci[i].GetY()); Text(",");
        Int(s.hraci[i].GetGO()); Text("]");
    }
    Text("]}");
}

void TraceWriter::Restart(const Match& s, long tick) {
    // A restart does not open a trace begun with From, even at a late enough tick; only Frame
    // does.
    if (from_tick) return;
    Reserve(2048);
    Text("{\"ev\":\"restart\",\"kind\":"); Int(s.restart);
    Text(",\"tick\":"); Int(tick);
    Text(",\"state\":"); State(s);
    Text("}\n");
}

void TraceWriter::Frame(long n, long tick, bool out_of_play, const Match& s) {
    if (tick < from_tick) return;
    // Zero lets the other events through from here on. After From(500) a frame at tick 498 is
    // dropped, and one at 501 is written and opens the trace.
    from_tick = 0;
    Reserve(2048);
    Text("{\"ev\":\"frame\",\"n\":"); Int(n);
    Text(",\"tick\":"); Int(tick);
    Text(out_of_play ? ",\"out\":true,\"state\":" : ",\"out\":false,\"state\":");
    State(s);
    Text("}\n");
}

void TraceWriter::Sound(int obj, int vol) {
    if (from_tick) return;
    Reserve(64);
    Text("{\"ev\":\"sound\",\"obj\":"); Int(obj);
    Text(",\"vol\":"); Int(vol);
    Text("}\n");
}

void TraceWriter::ReadKey(long tick) {
    if (from_tick) return;
    Reserve(64);
    Text("{\"ev\":\"readkey\",\"tick\":"); Int(tick);
    Text("}\n");
}

// Does not look at `from_tick`, so a trace whose first tick was never reached still gets its end
// line.
void TraceWriter::End(const char* reason, long tick) {
    Reserve(64);
    Text("{\"ev\":\"end\",\"reason\":\""); Text(reason);
    Text("\",\"tick\":"); Int(tick);
    Text("}\n");
    Flush();
}
